#include "common/BestScore.h"

#include <climits>
#include <set>
#include <string>

#include "common/GameNames.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace best_score {

namespace {

constexpr const char* kHard = store_keys::kHardMaxScore;
constexpr const char* kNormal = store_keys::kNormalMaxScore;

int read(const char* key) {
  // The best is read at every wave and menu visit: a damaged value is said
  // once, and again only after it was put right and spoilt anew.
  static std::set<std::string> told;
  if (!rb::Store::has_key(key)) return 0;
  const int v = rb::Store::get_int(key, INT_MIN);
  if (v == INT_MIN || v < 0) {
    if (told.insert(key).second) rb::log::warn("stored ", key, " is not a kill count; reading 0");
    return 0;
  }
  told.erase(key);
  return v;
}

}  // namespace

int hard() { return read(kHard); }
int normal() { return read(kNormal); }

bool offer(int kills) {
  if (hard() >= kills) return false;
  rb::Store::set_int(kHard, kills);
  return true;
}

}  // namespace best_score
