#pragma once
// What the fuzz entry points share: a failed expectation about a reader's
// result stops the run the way a crash does, so the fuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#define FUZZ_EXPECT(cond)                                                          \
  do {                                                                             \
    if (!(cond)) {                                                                 \
      std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #cond);     \
      std::abort();                                                                \
    }                                                                              \
  } while (0)
