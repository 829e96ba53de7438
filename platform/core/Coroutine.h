#pragma once
// The coroutine types under one name. Newer C++ libraries have <coroutine>;
// the older libc++ of the browser's toolchain only has the experimental
// header, with the same types one namespace deeper.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rb::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace rb::co
#else
#include <experimental/coroutine>
namespace rb::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rb::co
#endif
