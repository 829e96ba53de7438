#include "autopilot/ComputerSkill.h"

#include "autopilot/Autopilot.h"
#include "common/GameNames.h"
#include "common/StoredChoice.h"

namespace computer_skill {

namespace {

struct Profile {
  float reaction_time;   // seconds the line must hold before it fires
  float aim_error;       // degrees
  float sight_interval;  // seconds between looks for the other tank
  int bounces;           // wall bounces it plans shots with
  bool use_pickups;
};

// Index: beginner, 1, 2, 3.
constexpr Profile kProfiles[] = {
    {0.45f, 6.0f, 0.25f, 0, false},
    {0.9f, 11.0f, 0.5f, 0, false},
    {0.4f, 4.0f, 0.15f, 1, true},
    {0.15f, 0.0f, 0.05f, 1, true},
};

}  // namespace

void apply(Autopilot& a, int level) {
  if (level < kBeginner || level > kMax) return;
  const Profile& p = kProfiles[level];
  a.reaction_time = p.reaction_time;
  a.aim_error = p.aim_error;
  a.sight_interval = p.sight_interval;
  a.bounces = p.bounces;
  a.use_pickups = p.use_pickups;
}

std::optional<int> parse(const std::string& name) {
  if (name == "beginner") return kBeginner;
  if (name == "1") return 1;
  if (name == "2") return 2;
  if (name == "3") return 3;
  return std::nullopt;
}

int stored() { return stored_choice::read(store_keys::kComputerSkill, kMin, kMax, kDefault); }

}  // namespace computer_skill
