#include "content/sounds/Sounds.h"

#include <algorithm>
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
  double seconds;  // the length the maker gives (a test holds each to it)
};

synth::Buffer explosion_0() { return clips::tank_explosion(0); }
synth::Buffer explosion_1() { return clips::tank_explosion(1); }
synth::Buffer explosion_2() { return clips::tank_explosion(2); }

// Every clip, in the order of Sounds.h. Lengths fit what each sound
// accompanies and outlives: the laser under its 2 s beam, a shell's end in
// its last 0.5 s, the farewell in the pickup's last 0.8 s, a taken pickup's
// sound in the 1 s before it goes; the music in whole bars.
const Entry kEntries[] = {
    {kEngineIdle, clips::engine_idle, true, 1.0},
    {kEngineDrive, clips::engine_drive, true, 1.0},
    {kTankCollision, clips::tank_collision, false, 0.5},
    {kShotNormal, clips::shot_normal, false, 0.32},
    {kShotBig, clips::shot_big, false, 0.85},
    {kMissileLaunch, clips::missile_launch, false, 1.3},
    {kMissileBeep, clips::missile_beep, true, 0.35},
    {kLaser, clips::laser, false, 1.95},
    {kMagazineFull, clips::magazine_full, false, 0.22},
    {kExplosion1, explosion_0, false, 1.4},
    {kExplosion2, explosion_1, false, 1.6},
    {kExplosion3, explosion_2, false, 1.3},
    {kExplosionBig, clips::explosion_big, false, 2.3},
    {kExplosionSmall, clips::explosion_small, false, 0.7},
    {kShellEndIce, clips::shell_end_ice, false, 0.45},
    {kShellEndDust, clips::shell_end_dust, false, 0.45},
    {kShellEndForest, clips::shell_end_forest, false, 0.45},
    {kTink, clips::tink, false, 0.18},
    {kHit, clips::hit, false, 0.5},
    {kHitArmoured, clips::hit_armoured, false, 1.1},
    {kHitIce, clips::hit_ice, false, 0.5},
    {kHeal, clips::heal, false, 1.05},
    {kPickupWeapon, clips::pickup_weapon, false, 0.75},
    {kPickupSpeed, clips::pickup_speed, false, 0.9},
    {kBonusSpawn, clips::bonus_spawn, false, 1.0},
    {kBonusFarewell, clips::bonus_farewell, false, 0.8},
    {kHeartSpawn, clips::heart_spawn, false, 1.2},
    {kIceTick, clips::ice_tick, false, 0.12},
    {kIceCrack, clips::ice_crack, false, 0.9},
    {kUiClick, clips::ui_click, false, 0.07},
    {kMenuSwoosh, clips::menu_swoosh, false, 0.42},
    {kScore, clips::score, false, 0.6},
    {kDuelVictory, clips::duel_victory, false, 2.9},
    {kGameOver, clips::game_over, false, 3.2},
    {kWaveWon, clips::wave_won, false, 1.5},
    {kMusicWinner, clips::music_winner, true, 16 * 60.0 / 140},
    {kMusicMenu, clips::music_menu, true, 32 * 60.0 / 112},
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

synth::Buffer render(const Entry& e) {
  synth::Buffer samples = e.make();
  // A one-shot that a later change lets ring past its end must still not
  // stop on an edge; loops are seamless by construction and keep theirs.
  if (!e.loop) synth::fade_out(samples, 0.01);
  return samples;
}

// The clip object costs nothing to make: its samples are synthesised when
// first read (by the audio backend, or ahead of play by the preparer).
const rb::AudioClipPtr& clip_of(const Entry& e) {
  auto& m = made();
  auto it = m.find(std::string_view(e.name));
  if (it == m.end())
    it = m.emplace(e.name, rb::make_clip_on_demand(e.name, synth::kRate, synth::frames(e.seconds),
                                                   [&e] { return render(e); }))
             .first;
  return it->second;
}

// The order the preparer makes them in: the menu's sounds (the first thing
// heard), then the tanks' (the first thing heard when a match is started
// directly), then the rest as listed.
const char* const kFirstHeard[] = {kUiClick,     kMenuSwoosh, kMusicMenu, kEngineIdle, kEngineDrive,
                                   kShotNormal,  kShellEndIce, kShellEndDust, kShellEndForest, kTink,
                                   kHit,         kTankCollision, kMagazineFull};

}  // namespace

void make_all() {
  for (const Entry& e : kEntries) clip_of(e)->samples();
}

std::vector<rb::AudioClipPtr> in_order_of_first_use() {
  std::vector<rb::AudioClipPtr> clips;
  for (const char* name : kFirstHeard) clips.push_back(clip_of(*find(name)));
  for (const Entry& e : kEntries)
    if (std::find(clips.begin(), clips.end(), clip_of(e)) == clips.end()) clips.push_back(clip_of(e));
  return clips;
}

rb::AudioClipPtr get(std::string_view name) {
  if (const Entry* e = find(name)) return clip_of(*e);
  static std::set<std::string, std::less<>> reported;
  if (reported.find(name) == reported.end()) {
    reported.emplace(name);
    rb::log::warn("sounds: there is no clip called \"", name, "\"");
  }
  return nullptr;
}

rb::AudioClipPtr make(std::string_view name) {
  const Entry* e = find(name);
  return e ? rb::make_clip(e->name, synth::kRate, render(*e)) : nullptr;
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
