#include "common/StoredChoice.h"

#include <climits>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace stored_choice {

int read(const char* key, int lo, int hi, int fallback) {
  // Read at every page visit and match: a bad value is said once, and again
  // only after it was put right and spoilt anew.
  static std::set<std::string> told;
  if (!rb::Store::has_key(key)) return fallback;
  const int v = rb::Store::get_int(key, INT_MIN);
  if (v == INT_MIN || v < lo || v > hi) {
    if (told.insert(key).second)
      rb::log::warn("stored ", key, " is not a whole number from ", lo, " to ", hi, "; reading ", fallback);
    return fallback;
  }
  told.erase(key);
  return v;
}

}  // namespace stored_choice
