#pragma once
// Drives one player's tank through the same controls a person would use:
// it holds that player's on-screen joystick and presses that player's fire
// button. It hunts the other tank round the maze, turns to face it once it
// can see it, and fires whenever the barrel's line (straight, or off a wall)
// runs into it. It makes a practice duel against the computer possible and
// lets tests and benchmarks play whole matches.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "autopilot/AutopilotMap.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class Joystick;
class press_controller;

class Autopilot : public rb::Component {
 public:
  int player_number = 1;
  // Left empty, each is taken from the match scene: this player's tank, the
  // nearest other tank, and this player's stick and fire button.
  rb::Ref<rb::GameObject> tank;
  rb::Ref<rb::GameObject> target;
  rb::Ref<Joystick> joystick;
  rb::Ref<press_controller> fire_button;

  float steer_gain = 3;          // the stick points this many times the error past the current heading
  float aim_tolerance = 4;       // degrees off its aim point at which it stands to shoot
  float aim_spread = 0.5f;       // how far to the side of the target's centre it may aim
  float reaction_time = 0.15f;   // seconds the fire line must hold before it presses
  float shot_radius = 0.3f;      // of the line a shell needs
  float shot_range = 28;         // how far a shell flies before it ends
  int bounces = 1;               // wall bounces a shot may take on its way to the target
  float sight_interval = 0.05f;  // seconds between looks for the target
  float replan_interval = 0.4f;  // seconds between path searches
  float map_interval = 1.0f;     // seconds between looks at the walls (some of them slide)
  float stuck_window = 0.75f;    // seconds of driving that must cover...
  float stuck_distance = 0.6f;   // ...at least this distance, or it backs off
  float reverse_time = 0.35f;
  float detour_time = 0.45f;
  float drunk_reaction = 0.8f;   // seconds of reversed controls before it pushes the other way
  float standoff_time = 3;       // seconds of shooting that must hurt the target, or it moves aside
  // Power-ups: how far it trusts each special shot to reach, and how near it
  // drives to a tank it has frozen.
  float laser_reach = 36;        // the beam is straight and about 40 long
  float missile_reach = 32;
  float shrapnel_reach = 14;     // the burst spreads round the target
  float close_in_distance = 6;
  // Weaker players: each shot is judged along a line this many degrees off
  // the barrel at most (a fresh error after every shot), and pickups may be
  // left lying.
  float aim_error = 0;
  bool use_pickups = true;
  // The computer's own player (P2: COMPUTER): its stick and fire button take
  // no person's touch, keys or pad.
  bool sole_driver = false;

  // The stick position that makes the tank head for `yaw` degrees: inside
  // the unit circle and never zero on either axis, so it always turns.
  static rb::Vec2 stick_for_heading(float yaw);
  // Degrees about the vertical axis, in [0, 360), of a direction.
  static float heading_of(rb::Vec3 direction);

  // Online, each side runs the autopilot of its own player only: its draws
  // must then leave the match's random numbers alone, or the two sides'
  // matches part. With a seed, every autopilot made afterwards draws from a
  // generator of its own (from the seed and its player's number); with none,
  // from the match's, as a local game does.
  static void use_own_random(std::optional<uint64_t> seed);

  // What it decided in its last frame, for tests and debugging.
  bool sees_target() const { return sees_target_; }
  bool wants_to_fire() const { return firing_; }
  const std::vector<rb::Vec3>& path() const { return path_; }
  const AutopilotMap& map() const { return map_; }

 protected:
  int execution_order() const override { return -100; }  // before the stick and the gun read their input
  void on_frame() override;
  void on_disabled() override { let_go(); }
  void on_destroyed() override { let_go(); }

 private:
  rb::GameObject* own_tank() const;
  rb::GameObject* enemy(const rb::GameObject& me) const;
  float random_between(float a, float b);
  std::optional<std::mt19937> own_random_;
  bool random_chosen_ = false;
  Joystick* stick() const;
  press_controller* button() const;

  void let_go();
  void claim_controls();
  void hold(std::optional<rb::Vec2> value);
  void press(bool on);
  void steer(float heading, float wanted);
  void refresh_map(const rb::GameObject& me, const rb::GameObject* foe);
  rb::Vec3 next_waypoint(rb::Vec3 from);
  bool can_see(const rb::GameObject& me, const rb::GameObject& foe) const;
  bool shot_would_hit(const rb::GameObject& me, const rb::GameObject& foe) const;
  bool shot_would_hit(const rb::GameObject& me, const rb::GameObject& foe, int max_bounces, float range) const;
  // Power-ups (AutopilotBonus.cpp): whether the weapon it holds would reach
  // the target now, the pickup it should drive to (if any), and steering
  // there.
  bool fire_line(const rb::GameObject& me, const rb::GameObject& foe) const;
  rb::GameObject* wanted_bonus(const rb::GameObject& me, const rb::GameObject* foe) const;
  bool chase_bonus(const rb::GameObject& me, const rb::GameObject* foe, rb::Vec3 pos, float heading, float dt);
  static bool frozen(const rb::GameObject& tank);
  void watch_progress(rb::Vec3 position, float heading, bool driving, float dt);
  // The steps of a frame.
  void stand_down(const rb::GameObject* me);
  void look_and_fire(const rb::GameObject& me, const rb::GameObject* foe, float dt);
  bool choose_move(const rb::GameObject& me, rb::Vec3 pos, float heading, rb::GameObject* foe, float dt);
  bool face_target(rb::Vec3 pos, float heading, rb::GameObject& foe, float dt);
  void log_state(rb::Vec3 pos, float heading, float dt);

  AutopilotMap map_;
  std::vector<rb::Vec3> path_;
  float map_clock_ = 0;
  float plan_clock_ = 0;
  float sight_clock_ = 0;
  float aim_offset_ = 0;
  float aim_error_now_ = 0;  // degrees, this shot's
  float line_clock_ = 0;
  bool was_cooling_ = false;
  rb::Ref<rb::GameObject> standoff_with_;
  float standoff_clock_ = 0;
  float standoff_health_ = 0;
  float drunk_clock_ = 0;
  float stuck_clock_ = 0;
  rb::Vec3 stuck_from_{0};
  float reverse_left_ = 0;
  float detour_left_ = 0;
  float detour_heading_ = 0;
  float debug_clock_ = 0;
  rb::Ref<rb::GameObject> bonus_goal_;
  bool sees_target_ = false;
  bool firing_ = false;
  bool line_open_ = false;  // the barrel's line reaches the target
  bool pressing_ = false;
  bool holding_ = false;
};
