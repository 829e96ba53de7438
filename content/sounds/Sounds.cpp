#include "content/sounds/Sounds.h"

#include <map>
#include <set>

#include "content/sounds/Clips.h"
#include "platform/core/Log.h"

namespace content::sounds {

namespace {

struct Entry {
  const char* name;
  synth::Buffer (*make)();
  bool loop;
};

synth::Buffer explosion_0() { return clips::tank_explosion(0); }
synth::Buffer explosion_1() { return clips::tank_explosion(1); }
synth::Buffer explosion_2() { return clips::tank_explosion(2); }

// Every clip, in the order of Sounds.h.
const Entry kEntries[] = {
    {kEngineIdle, clips::engine_idle, true},
    {kEngineDrive, clips::engine_drive, true},
    {kTankCollision, clips::tank_collision, false},
    {kShotNormal, clips::shot_normal, false},
    {kShotBig, clips::shot_big, false},
    {kMissileLaunch, clips::missile_launch, false},
    {kMissileBeep, clips::missile_beep, true},
    {kLaser, clips::laser, false},
    {kMagazineFull, clips::magazine_full, false},
    {kExplosion1, explosion_0, false},
    {kExplosion2, explosion_1, false},
    {kExplosion3, explosion_2, false},
    {kExplosionBig, clips::explosion_big, false},
    {kExplosionSmall, clips::explosion_small, false},
    {kShellEndIce, clips::shell_end_ice, false},
    {kShellEndDust, clips::shell_end_dust, false},
    {kShellEndForest, clips::shell_end_forest, false},
    {kHit, clips::hit, false},
    {kHitArmoured, clips::hit_armoured, false},
    {kHitIce, clips::hit_ice, false},
    {kHeal, clips::heal, false},
    {kPickupWeapon, clips::pickup_weapon, false},
    {kPickupSpeed, clips::pickup_speed, false},
    {kBonusSpawn, clips::bonus_spawn, false},
    {kBonusFarewell, clips::bonus_farewell, false},
    {kHeartSpawn, clips::heart_spawn, false},
    {kIceTick, clips::ice_tick, false},
    {kIceCrack, clips::ice_crack, false},
    {kUiClick, clips::ui_click, false},
    {kMenuSwoosh, clips::menu_swoosh, false},
    {kScore, clips::score, false},
    {kDuelVictory, clips::duel_victory, false},
    {kGameOver, clips::game_over, false},
    {kWaveWon, clips::wave_won, false},
    {kMusicWinner, clips::music_winner, true},
    {kMusicMenu, clips::music_menu, true},
};

const Entry* find(std::string_view name) {
  for (const Entry& e : kEntries)
    if (name == e.name) return &e;
  return nullptr;
}

// Clips live for the whole run, across scene loads and engine resets.
std::map<std::string, rb::AudioClipPtr, std::less<>>& made() {
  static std::map<std::string, rb::AudioClipPtr, std::less<>> clips;
  return clips;
}

rb::AudioClipPtr render(const Entry& e) {
  synth::Buffer samples = e.make();
  // A one-shot that a later change lets ring past its end must still not
  // stop on an edge; loops are seamless by construction and keep theirs.
  if (!e.loop) synth::fade_out(samples, 0.01);
  return rb::make_clip(e.name, synth::kRate, std::move(samples));
}

const rb::AudioClipPtr& make_one(const Entry& e) {
  auto& m = made();
  auto it = m.find(std::string_view(e.name));
  if (it == m.end()) it = m.emplace(e.name, render(e)).first;
  return it->second;
}

}  // namespace

void make_all() {
  for (const Entry& e : kEntries) make_one(e);
}

rb::AudioClipPtr get(std::string_view name) {
  if (const Entry* e = find(name)) return make_one(*e);
  static std::set<std::string, std::less<>> reported;
  if (reported.find(name) == reported.end()) {
    reported.emplace(name);
    rb::log::warn("sounds: there is no clip called \"", name, "\"");
  }
  return nullptr;
}

rb::AudioClipPtr make(std::string_view name) {
  const Entry* e = find(name);
  return e ? render(*e) : nullptr;
}

const std::vector<std::string>& names() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    for (const Entry& e : kEntries) v.emplace_back(e.name);
    return v;
  }();
  return all;
}

bool is_loop(std::string_view name) {
  const Entry* e = find(name);
  return e && e->loop;
}

rb::AudioClipPtr tank_explosion(int index) {
  static const char* const kVariants[kTankExplosionCount] = {kExplosion1, kExplosion2, kExplosion3};
  return get(kVariants[((index % kTankExplosionCount) + kTankExplosionCount) % kTankExplosionCount]);
}

}  // namespace content::sounds
