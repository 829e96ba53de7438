#pragma once
// Every weapon kind in one place. A tank's gun holds one kind, a bonus
// pickup carries one and the bonus display shows one; each kind's row says
// how it fires, sounds and looks, when it is drawn as a pickup and what it
// does to a hard computer tank. Code that behaves per kind reads the row.
#include <array>
#include <cstdint>

namespace Complete {

// Also the kind of a bonus pickup and the icon index of the bonus display.
enum class WeaponKind : int32_t { Normal = 0, Shrapnel = 1, Guided = 2, Laser = 3, Big = 4, Ice = 5, Drunk = 6 };
inline constexpr int kWeaponKinds = 7;

// What fires the kind, and so where its shot starts.
enum class WeaponGun : uint8_t {
  Magazine,  // the plain gun: a ball from the small magazine, at the firing point
  Shell,     // a larger shell from the big firing point
  Launcher,  // the homing-missile launcher under the tank
  Beam,      // the laser beam under the tank, on for the whole cooldown
};

// Which of the gun's clips a shot plays (m_FireClip, m_bigclip,
// m_misilleclip, m_laserclip).
enum class WeaponSound : uint8_t { Fire, Big, Missile, Laser };

// The muzzle model shown while the kind is loaded: a field of the tank's
// `muzzles` record.
enum class WeaponMuzzle : uint8_t { normal, Shrapnel, Big, Laser, Guided };
inline constexpr int kWeaponMuzzles = 5;

// The symbol that stands for the kind on the bonus display, the next shot's
// icon (content/icons paints them, in this order). Kinds may share one.
enum class WeaponIcon : uint8_t { Normal, Shrapnel, Guided, Laser, Big, Ice, Drunk };

// Where a new pickup of the kind sends a hard computer tank: to the pickup
// (to stop there and fetch it) or on towards the player.
enum class WeaponLure : uint8_t { Player, Pickup };

struct WeaponRow {
  WeaponKind kind;
  const char* name;  // in events: "shot", "special_shot", "bonus_*"
  WeaponGun gun;
  bool linked;        // the shot gives its round back when it ends
  bool big_launch;    // with aim off it flies along the big firing point
  bool bursts;        // it bursts near the target (the autopilot aims it loosely)
  WeaponSound sound;
  bool flash;         // the muzzle flash plays
  WeaponMuzzle muzzle;
  WeaponIcon icon;
  float cooldown;     // seconds until the gun is ready; 0: the gun's own (max_charce_first)
  bool holds;         // stays loaded until the cooldown ends instead of going at the shot
  float shake;        // seconds of camera shake at the shot, 0 for none
  float shake_amount;
  bool bonus;         // drawn as a pickup
  bool duel_only;     // drawn only in the duel
  bool may_be_speed;  // in the duel a coin may make its pickup a speed bonus
  WeaponLure lure;
};

// One row per kind, in the enumeration's order.
inline constexpr WeaponRow kWeaponRows[kWeaponKinds] = {
    // kind                name        gun                   linked big   bursts sound                flash  muzzle                 icon                  cool  holds  shake  amount bonus  duel   speed  lure
    {WeaponKind::Normal,   "Normal",   WeaponGun::Magazine,  true,  false, false, WeaponSound::Fire,    true,  WeaponMuzzle::normal,   WeaponIcon::Normal,   0,    false, 0,     0,     false, false, false, WeaponLure::Player},
    {WeaponKind::Shrapnel, "Shrapnel", WeaponGun::Shell,     false, true,  true,  WeaponSound::Big,     true,  WeaponMuzzle::Shrapnel, WeaponIcon::Shrapnel, 1,    false, 0,     0,     true,  false, false, WeaponLure::Player},
    {WeaponKind::Guided,   "Guided",   WeaponGun::Launcher,  false, false, false, WeaponSound::Missile, false, WeaponMuzzle::Guided,   WeaponIcon::Guided,   1,    false, 0,     0,     true,  false, true,  WeaponLure::Pickup},
    {WeaponKind::Laser,    "Laser",    WeaponGun::Beam,      false, false, false, WeaponSound::Laser,   false, WeaponMuzzle::Laser,    WeaponIcon::Laser,    2,    true,  1.6f,  0.2f,  true,  false, false, WeaponLure::Pickup},
    {WeaponKind::Big,      "Big",      WeaponGun::Shell,     true,  true,  false, WeaponSound::Big,     true,  WeaponMuzzle::Big,      WeaponIcon::Big,      1,    false, 0,     0,     true,  false, true,  WeaponLure::Player},
    {WeaponKind::Ice,      "Ice",      WeaponGun::Shell,     true,  false, false, WeaponSound::Big,     true,  WeaponMuzzle::normal,   WeaponIcon::Ice,      1,    false, 0,     0,     true,  false, false, WeaponLure::Player},
    {WeaponKind::Drunk,    "Drunk",    WeaponGun::Shell,     true,  false, false, WeaponSound::Big,     true,  WeaponMuzzle::normal,   WeaponIcon::Drunk,    1,    false, 0,     0,     true,  true,  false, WeaponLure::Player},
};

constexpr bool rows_in_order() {
  for (int i = 0; i < kWeaponKinds; ++i)
    if (static_cast<int>(kWeaponRows[i].kind) != i) return false;
  return true;
}
static_assert(rows_in_order(), "kWeaponRows lists the kinds in the enumeration's order");

// The row of a kind; a value outside the enumeration (a damaged or foreign
// number) reads as the plain gun.
constexpr const WeaponRow& weapon_row(WeaponKind kind) {
  const int i = static_cast<int>(kind);
  return kWeaponRows[i >= 0 && i < kWeaponKinds ? i : 0];
}

// Whether the kind's shot is a shell made from a template (the plain gun's
// ball included), rather than the launcher's or the beam's.
constexpr bool fires_shell(const WeaponRow& row) { return row.gun == WeaponGun::Magazine || row.gun == WeaponGun::Shell; }

// One T for each weapon kind, indexed by the kind; like the row, a value
// outside the enumeration reads the plain gun's.
template <class T>
struct PerKind {
  std::array<T, kWeaponKinds> of_kind{};
  T& operator[](WeaponKind kind) { return of_kind[slot(kind)]; }
  const T& operator[](WeaponKind kind) const { return of_kind[slot(kind)]; }
  static constexpr std::size_t slot(WeaponKind kind) {
    const int i = static_cast<int>(kind);
    return static_cast<std::size_t>(i >= 0 && i < kWeaponKinds ? i : 0);
  }
};

}  // namespace Complete
