/*
 * Draws the interface's pictures in code and packs them into one shared atlas, handing each out as
 * a sprite that marks its rectangle there. A request lays out the atlas if there is none, flags
 * the icon as wanted and returns its sprite; the pixels come from the atlas's deferred callback,
 * or at once if the atlas already holds its pixels. The painters work in fractions of the side and
 * from back to front, so the same code also makes a standalone texture of another size. All state
 * lives in one static object, which clearing resets in place.
 */
#include "content/icons/Icons.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <vector>

#include "content/icons/IconPainter.h"
#include "platform/ui/Image.h"

namespace content::icons {

using rb::Color;
using rb::Vec2;

namespace {

// Indexed by the enum's value, so the order here has to follow the enum. A missing entry would be
// a null pointer, which name() would then turn into a string_view.
constexpr const char* kNames[kIconCount] = {
    "normal",     "shrapnel",    "guided",    "laser",     "big",         "ice",        "drunk",
    "speed",      "heart",       "pause",     "sound_on",  "sound_off",   "night_on",   "night_off",
    "arrow_left", "arrow_right", "play",      "back",      "settings",    "joystick_pad", "joystick_knob",
    "fire_button", "panel", "pointer"};

const Color kWhite{1, 1, 1, 1};
const Color kShadow{0, 0, 0, 0.35f};

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// With y down, degrees run clockwise: 0 is right, 90 down, -90 up. A negative radius lands on the
// opposite side of the centre, which several painters use to reach a tail or a far end.
Vec2 polar(Vec2 c, float r, float degrees) {
  const float a = degrees * rb::kDeg2Rad;
  return c + Vec2(std::cos(a), std::sin(a)) * r;
}

// The round badge every power-up sits on: a soft shadow, a shaded disc in
// the kind's colour and a white rim, readable on any arena.
void badge(IconPainter& p, Color c) {
  p.circle({0.5f, 0.53f}, 0.46f, kShadow);
  p.disc({0.5f, 0.5f}, 0.45f, c, shade(c, 0.62f));
  p.ring({0.5f, 0.5f}, 0.43f, 0.04f, {1, 1, 1, 0.9f});
}

// A plain round button for the menu and pause icons.
void button(IconPainter& p, Color c = {0.18f, 0.2f, 0.26f, 0.92f}) {
  p.circle({0.5f, 0.53f}, 0.47f, kShadow);
  p.disc({0.5f, 0.5f}, 0.46f, shade(c, 1.25f), c);
  p.ring({0.5f, 0.5f}, 0.44f, 0.03f, {1, 1, 1, 0.55f});
}

// A shell: body with a bright highlight.
void ball(IconPainter& p, Vec2 c, float r, Color body) {
  p.disc(c, r, shade(body, 1.2f), shade(body, 0.7f));
  p.circle(c + Vec2(-0.3f, -0.3f) * r, r * 0.35f, {1, 1, 1, 0.75f});
}

void speaker(IconPainter& p) {
  p.polygon({{0.22f, 0.41f}, {0.34f, 0.41f}, {0.5f, 0.27f}, {0.5f, 0.73f}, {0.34f, 0.59f}, {0.22f, 0.59f}}, kWhite);
}

void star(IconPainter& p, Vec2 c, float r) {
  std::vector<Vec2> pts;
  // Ten points 36 degrees apart, starting straight up: even ones are tips at r, odd ones notches
  // at 0.42 r.
  for (int i = 0; i < 10; ++i) pts.push_back(polar(c, i % 2 ? r * 0.42f : r, -90.0f + 36.0f * static_cast<float>(i)));
  p.polygon(pts, {1, 0.95f, 0.7f, 1});
}

void arrow(IconPainter& p, bool right) {
  button(p);
  const float s = right ? 1.0f : -1.0f;
  // Offsets are mirrored about the middle, so one outline serves both directions: 0.16, the tip,
  // becomes 0.66 for right and 0.34 for left.
  auto x = [&](float v) { return 0.5f + s * v; };
  p.polygon({{x(-0.08f), 0.28f}, {x(0.16f), 0.5f}, {x(-0.08f), 0.72f}, {x(-0.08f), 0.6f}, {x(0.03f), 0.5f},
             {x(-0.08f), 0.4f}},
            kWhite);
  p.capsule({x(-0.2f), 0.5f}, {x(0.08f), 0.5f}, 0.055f, kWhite);
}

void paint_normal(IconPainter& p) {
  const Vec2 mid(0.5f, 0.5f);
  badge(p, {0.35f, 0.45f, 0.6f, 1});
  ball(p, mid, 0.17f, {0.85f, 0.85f, 0.88f, 1});
}

void paint_shrapnel(IconPainter& p) {
  // The pickup's six-spiked pink star around its core.
  const Vec2 mid(0.5f, 0.5f);
  badge(p, {0.55f, 0.14f, 0.2f, 1});
  const Color pink{1, 0.35f, 0.45f, 1};
  for (int i = 0; i < 6; ++i) {
    const float a = -90.0f + 60.0f * static_cast<float>(i);
    // Each spike's base corners lie 0.12 from the middle, so the core of radius 0.14, drawn last,
    // covers them.
    p.polygon({polar(mid, 0.33f, a), polar(mid, 0.12f, a + 22), polar(mid, 0.12f, a - 22)}, pink);
  }
  ball(p, mid, 0.14f, pink);
}

void paint_guided(IconPainter& p) {
  const Vec2 mid(0.5f, 0.5f);
  badge(p, {0.62f, 0.36f, 0.08f, 1});
  p.ring(mid, 0.3f, 0.025f, {1, 1, 1, 0.55f});
  p.capsule({0.5f, 0.14f}, {0.5f, 0.24f}, 0.015f, {1, 1, 1, 0.55f});
  p.capsule({0.5f, 0.76f}, {0.5f, 0.86f}, 0.015f, {1, 1, 1, 0.55f});
  // The missile, pointing up and to the right.
  p.rounded_rect(mid, {0.2f, 0.065f}, 0.06f, kWhite, -45);
  p.polygon({polar(mid, 0.2f, -45), polar(mid, 0.31f, -45), polar(polar(mid, 0.2f, -45), 0.07f, 45)},
            {1, 0.35f, 0.3f, 1});
  // Negative radii along -45 degrees run back towards the tail: the fins meet 0.12 behind the
  // middle and spread 0.13 to either side of a point 0.2 behind it.
  p.polygon({polar(mid, -0.12f, -45), polar(polar(mid, -0.2f, -45), 0.13f, 45),
             polar(polar(mid, -0.2f, -45), -0.13f, 45)},
            {0.85f, 0.85f, 0.95f, 1});
  p.circle(polar(mid, -0.27f, -45), 0.05f, {1, 0.75f, 0.2f, 0.9f});
}

void paint_laser(IconPainter& p) {
  badge(p, {0.8f, 0.12f, 0.2f, 1});
  // Wide and faint first, narrow and white last, so the beam seems to glow from its core; the
  // other order would bury the core.
  p.capsule({0.17f, 0.5f}, {0.83f, 0.5f}, 0.09f, {1, 0.4f, 0.45f, 0.45f});
  p.capsule({0.17f, 0.5f}, {0.83f, 0.5f}, 0.05f, {1, 0.7f, 0.7f, 0.9f});
  p.capsule({0.17f, 0.5f}, {0.83f, 0.5f}, 0.022f, kWhite);
  p.circle({0.2f, 0.5f}, 0.08f, kWhite);
}

void paint_big(IconPainter& p) {
  // The pickup's fat orange ball.
  const Vec2 mid(0.5f, 0.5f);
  badge(p, {0.42f, 0.24f, 0.12f, 1});
  ball(p, mid, 0.29f, {0.95f, 0.45f, 0.05f, 1});
}

void paint_ice(IconPainter& p) {
  const Vec2 mid(0.5f, 0.5f);
  badge(p, {0.35f, 0.7f, 0.95f, 1});
  const Color flake{0.95f, 1, 1, 1};
  for (int i = 0; i < 3; ++i) {
    const float a = 90.0f + 60.0f * static_cast<float>(i);
    p.capsule(polar(mid, 0.28f, a), polar(mid, -0.28f, a), 0.03f, flake);
    for (float end : {0.28f, -0.28f}) {
      const Vec2 tip = polar(mid, end * 0.62f, a);
      // The barbs must lean back towards the middle. A positive end lies in direction a, so back
      // is a + 180; a negative end already lies opposite, so a itself leads back.
      const float back = end > 0 ? a + 180 : a;
      p.capsule(tip, polar(tip, 0.1f, back + 40), 0.022f, flake);
      p.capsule(tip, polar(tip, 0.1f, back - 40), 0.022f, flake);
    }
  }
}

void paint_drunk(IconPainter& p) {
  // The pickup's green bottle with its purple label, lying aslant.
  const Vec2 mid(0.5f, 0.5f);
  badge(p, {0.45f, 0.22f, 0.55f, 1});
  const Color glass{0.35f, 0.85f, 0.2f, 1};
  p.rounded_rect(polar(mid, 0.07f, 135), {0.1f, 0.2f}, 0.08f, glass, 45);
  p.rounded_rect(polar(mid, 0.07f, 135), {0.105f, 0.065f}, 0.02f, {0.8f, 0.4f, 1, 1}, 45);
  // The neck points up and to the right, along the long side of the body, which the 45 degree turn
  // lays on the same line.
  p.capsule(polar(mid, 0.12f, -45), polar(mid, 0.29f, -45), 0.045f, glass);
  p.capsule(polar(mid, 0.27f, -45), polar(mid, 0.3f, -45), 0.055f, shade(glass, 0.7f));
}

void paint_speed(IconPainter& p) {
  // The pickup's double chevron, pointing ahead.
  badge(p, {0.1f, 0.5f, 0.7f, 1});
  const Color glow{0.6f, 0.95f, 1, 1};
  for (float x : {0.32f, 0.52f}) {
    p.capsule({x, 0.3f}, {x + 0.17f, 0.5f}, 0.055f, glow);
    p.capsule({x + 0.17f, 0.5f}, {x, 0.7f}, 0.055f, glow);
  }
}

void paint_heart(IconPainter& p) {
  // A diamond with a disc on each upper edge.
  auto heart = [](Vec2 q, float dy) {
    q.y -= dy;
    // The diamond's upper edges have their midpoints at 0.2 * cos 45 = 0.141 from its centre,
    // which puts the lobes at x 0.358 and 0.642, y 0.378; their radius equals half an edge. The
    // smaller of the distances joins the parts into one shape, so the translucent shadow does not
    // darken where they overlap.
    const float diamond = box_distance({0.5f, 0.52f}, Vec2(0.2f), 0.02f, 45, q);
    const float lobes = std::min(glm::length(q - Vec2(0.358f, 0.378f)), glm::length(q - Vec2(0.642f, 0.378f))) - 0.2f;
    return std::min(diamond, lobes);
  };
  p.fill({0.1f, 0.15f}, {0.9f, 0.87f}, [&](Vec2 q) { return heart(q, 0.03f); }, [](Vec2) { return kShadow; });
  p.fill({0.1f, 0.15f}, {0.9f, 0.84f}, [&](Vec2 q) { return heart(q, 0); },
         [](Vec2 q) { return rb::color_lerp({1, 0.35f, 0.4f, 1}, {0.75f, 0.05f, 0.15f, 1}, q.y * 1.2f - 0.1f); });
  p.circle({0.35f, 0.33f}, 0.06f, {1, 1, 1, 0.7f});
}

void paint_pause(IconPainter& p) {
  button(p);
  p.rounded_rect({0.4f, 0.5f}, {0.055f, 0.18f}, 0.03f, kWhite);
  p.rounded_rect({0.6f, 0.5f}, {0.055f, 0.18f}, 0.03f, kWhite);
}

void paint_sound_on(IconPainter& p) {
  button(p);
  speaker(p);
  // Both arcs open to the right of the speaker, whose flat front stands at x 0.5, their common
  // centre.
  p.ring({0.5f, 0.5f}, 0.12f, 0.045f, kWhite, -45, 45);
  p.ring({0.5f, 0.5f}, 0.22f, 0.045f, kWhite, -45, 45);
}

void paint_sound_off(IconPainter& p) {
  button(p);
  speaker(p);
  p.capsule({0.58f, 0.4f}, {0.76f, 0.6f}, 0.03f, {1, 0.4f, 0.4f, 1});
  p.capsule({0.58f, 0.6f}, {0.76f, 0.4f}, 0.03f, {1, 0.4f, 0.4f, 1});
}

void paint_night_on(IconPainter& p) {
  button(p, {0.12f, 0.14f, 0.3f, 0.95f});
  // A crescent: the moon's disc less a bite (distance of a difference).
  p.fill({0.2f, 0.25f}, {0.7f, 0.75f},
         [](Vec2 q) {
           // The second term is the bite with its sign turned, positive inside it. At the bite's
           // centre the moon gives 0.15 - 0.22 = -0.07 and the bite 0.19, so the larger, 0.19,
           // leaves that point empty.
           return std::max(glm::length(q - Vec2(0.46f, 0.52f)) - 0.22f, 0.19f - glm::length(q - Vec2(0.58f, 0.43f)));
         },
         [](Vec2) { return Color{1, 0.95f, 0.7f, 1}; });
  star(p, {0.68f, 0.66f}, 0.06f);
  star(p, {0.73f, 0.32f}, 0.04f);
}

void paint_night_off(IconPainter& p) {
  const Vec2 mid(0.5f, 0.5f);
  button(p, {0.3f, 0.55f, 0.85f, 0.95f});
  for (int i = 0; i < 8; ++i) {
    const float a = 45.0f * static_cast<float>(i);
    p.capsule(polar(mid, 0.22f, a), polar(mid, 0.3f, a), 0.03f, {1, 0.85f, 0.3f, 1});
  }
  p.disc(mid, 0.16f, {1, 0.95f, 0.5f, 1}, {1, 0.7f, 0.15f, 1});
}

void paint_play(IconPainter& p) {
  button(p, {0.2f, 0.6f, 0.3f, 0.95f});
  // The triangle sits right of the middle by its bounds, but its centre of mass, at x 0.507, is
  // nearly on it.
  p.polygon({{0.4f, 0.3f}, {0.72f, 0.5f}, {0.4f, 0.7f}}, kWhite);
}

void paint_back(IconPainter& p) {
  button(p);
  // The arc runs clockwise from the top to just past the bottom; the arrowhead continues its upper
  // end to the left.
  p.ring({0.52f, 0.54f}, 0.17f, 0.06f, kWhite, -90, 100);
  p.polygon({{0.26f, 0.37f}, {0.48f, 0.23f}, {0.48f, 0.51f}}, kWhite);
}

void paint_settings(IconPainter& p) {
  const Vec2 mid(0.5f, 0.5f);
  button(p);
  std::vector<Vec2> gear;
  for (int i = 0; i < 32; ++i) {
    const int tooth = i % 4;
    // Four points a tooth, two out and two in, make eight teeth. The half step in the angle puts
    // points 0 and 1 at -5.6 and 5.6 degrees, centring the first tooth on the right.
    const float r = tooth == 0 || tooth == 1 ? 0.27f : 0.2f;
    gear.push_back(polar(mid, r, 360.0f * (static_cast<float>(i) - 0.5f) / 32.0f));
  }
  p.polygon(gear, kWhite);
  // The hub is painted in a colour near the button's face; erasing would cut through the button as
  // well.
  p.fill({0, 0}, {1, 1},
         [](Vec2 q) { return glm::length(q - Vec2(0.5f)) - 0.09f; }, [](Vec2) { return Color{0.22f, 0.24f, 0.3f, 1}; });
}

void paint_joystick_pad(IconPainter& p) {
  const Vec2 mid(0.5f, 0.5f);
  p.circle(mid, 0.48f, {0, 0, 0, 0.28f});
  p.ring(mid, 0.46f, 0.025f, {1, 1, 1, 0.6f});
  p.ring(mid, 0.3f, 0.012f, {1, 1, 1, 0.25f});
  for (int i = 0; i < 4; ++i) {
    const float a = 90.0f * static_cast<float>(i);
    // The tip is at 0.42 and the base at 0.36, so the four marks point outwards.
    p.polygon({polar(mid, 0.42f, a), polar(polar(mid, 0.36f, a), 0.05f, a + 90),
               polar(polar(mid, 0.36f, a), 0.05f, a - 90)},
              {1, 1, 1, 0.6f});
  }
}

void paint_joystick_knob(IconPainter& p) {
  const Vec2 mid(0.5f, 0.5f);
  p.circle({0.5f, 0.54f}, 0.44f, kShadow);
  p.disc(mid, 0.42f, {0.97f, 0.97f, 1, 1}, {0.7f, 0.72f, 0.8f, 1});
  p.ring(mid, 0.3f, 0.02f, {0.55f, 0.57f, 0.65f, 0.6f});
  p.circle({0.4f, 0.38f}, 0.1f, {1, 1, 1, 0.6f});
}

void paint_fire_button(IconPainter& p) {
  const Vec2 mid(0.5f, 0.5f);
  p.circle({0.5f, 0.53f}, 0.47f, kShadow);
  p.disc(mid, 0.46f, {1, 0.35f, 0.3f, 0.95f}, {0.7f, 0.08f, 0.08f, 0.95f});
  p.ring(mid, 0.44f, 0.03f, {1, 1, 1, 0.7f});
  p.ring(mid, 0.2f, 0.04f, kWhite);
  for (int i = 0; i < 4; ++i) {
    const float a = 90.0f * static_cast<float>(i);
    p.capsule(polar(mid, 0.1f, a), polar(mid, 0.32f, a), 0.025f, kWhite);
  }
  p.circle(mid, 0.05f, kWhite);
}

void paint_panel(IconPainter& p) {
  const Vec2 mid(0.5f, 0.5f);
  // White so the image colour tints it; the edge a little darker.
  p.rounded_rect(mid, Vec2(0.5f), 0.3f, {0.82f, 0.84f, 0.9f, 1});
  // The corner radius shrinks by the same inset as the sides, which keeps the rim equally wide
  // round the corners: 1.5 pixels when drawn 64 wide.
  p.rounded_rect(mid, Vec2(0.5f - 1.5f / 64), 0.3f - 1.5f / 64, kWhite);
}

void paint_pointer(IconPainter& p) {
  // Dark rim, then the bright arrow inset; the tip two pixels in.
  const std::vector<Vec2> arrow{{0.05f, 0.04f}, {0.05f, 0.8f}, {0.24f, 0.63f}, {0.38f, 0.95f},
                                {0.53f, 0.88f}, {0.4f, 0.58f}, {0.66f, 0.58f}};
  std::vector<Vec2> inner;
  // Shrinks the outline to 0.78 about a point inside it, then nudges it right: the tip (0.05,
  // 0.04) moves to about (0.108, 0.152), leaving the dark rim around it.
  for (const Vec2& q : arrow) inner.push_back(Vec2(0.26f, 0.55f) + (q - Vec2(0.26f, 0.55f)) * 0.78f + Vec2(0.012f, 0));
  p.polygon(arrow, {0.08f, 0.08f, 0.12f, 1});
  p.polygon(inner, {1, 0.8f, 0.22f, 1});
}

void paint(IconPainter& p, Icon icon) {
  // There is no default case, so a value outside the enum paints nothing and leaves the picture
  // transparent.
  switch (icon) {
    case Icon::Normal: paint_normal(p); break;
    case Icon::Shrapnel: paint_shrapnel(p); break;
    case Icon::Guided: paint_guided(p); break;
    case Icon::Laser: paint_laser(p); break;
    case Icon::Big: paint_big(p); break;
    case Icon::Ice: paint_ice(p); break;
    case Icon::Drunk: paint_drunk(p); break;
    case Icon::Speed: paint_speed(p); break;
    case Icon::Heart: paint_heart(p); break;
    case Icon::Pause: paint_pause(p); break;
    case Icon::SoundOn: paint_sound_on(p); break;
    case Icon::SoundOff: paint_sound_off(p); break;
    case Icon::NightOn: paint_night_on(p); break;
    case Icon::NightOff: paint_night_off(p); break;
    case Icon::ArrowLeft: arrow(p, false); break;
    case Icon::ArrowRight: arrow(p, true); break;
    case Icon::Play: paint_play(p); break;
    case Icon::Back: paint_back(p); break;
    case Icon::Settings: paint_settings(p); break;
    case Icon::JoystickPad: paint_joystick_pad(p); break;
    case Icon::JoystickKnob: paint_joystick_knob(p); break;
    case Icon::FireButton: paint_fire_button(p); break;
    case Icon::Panel: paint_panel(p); break;
    case Icon::Pointer: paint_pointer(p); break;
    case Icon::Count: break;
  }
}

// The sprites are indexed by the enum's value and stay null until make_atlas() fills them all
// together with the atlas.
struct Made {
  std::array<rb::SpritePtr, kIconCount> sprites;
  std::array<bool, kIconCount> wanted{};  // each is painted once: when asked for, or at the first upload
  std::shared_ptr<rb::Texture> atlas;
};

Made& M() {
  static Made m;
  return m;
}

int size_of(Icon icon) {
  if (icon == Icon::JoystickPad) return kDefaultSize * 2;
  if (icon == Icon::Panel) return kPanelSize;
  if (icon == Icon::Pointer) return kPointerSize;
  return kDefaultSize;
}

// Transparent space between pictures in the atlas, so that smaller mipmap
// levels do not pull a neighbour's edge in.
constexpr int kGutter = 6;
// paint_into() uses this as the row stride, so the atlas texture must be made exactly this wide.
constexpr int kAtlasWidth = 1024;

// Paints one icon into its rectangle of the atlas.
void paint_into(Made& m, rb::Texture& atlas, Icon icon) {
  const rb::Sprite& at = *m.sprites[static_cast<size_t>(icon)];
  const auto alone = draw(icon, at.width);
  // Pixels are four bytes, rows packed without padding: a picture placed at (6, 6) starts at byte
  // (6 * 1024 + 6) * 4 = 24600. The copy replaces what was there instead of blending.
  uint8_t* dst = atlas.data();
  for (int row = 0; row < at.height; ++row)
    std::memcpy(dst + (static_cast<size_t>(at.y + row) * kAtlasWidth + static_cast<size_t>(at.x)) * 4,
                alone->pixels().data() + static_cast<size_t>(row * at.width) * 4, static_cast<size_t>(at.width) * 4);
  atlas.mark_changed();
}

// Every icon has its place on one texture, so interface images that follow
// each other draw in one call: shelves left to right, largest first. An
// icon is painted only once it is asked for, and only when its pixels are
// needed (the first upload), so a headless run paints none.
void make_atlas(Made& m) {
  struct Place {
    Icon icon;
    int x = 0, y = 0, size = 0;
  };
  std::vector<Place> places;
  for (int i = 0; i < kIconCount; ++i) places.push_back({static_cast<Icon>(i), 0, 0, size_of(static_cast<Icon>(i))});
  // Stable, so icons of equal size keep the enum's order and the layout is the same each time.
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.size > b.size; });
  int x = kGutter, y = kGutter, shelf = 0;
  for (Place& p : places) {
    // Starts a new shelf when the picture and its gutter would pass the right edge. At 128 pixels,
    // for example, seven fit, from x 6 to 810; the eighth, at 944, would need 1078 and goes to x 6
    // one shelf down. A single picture wider than 1012 would not fit on a shelf.
    if (x + p.size + kGutter > kAtlasWidth) {
      x = kGutter;
      y += shelf + kGutter;
      shelf = 0;
    }
    p.x = x;
    p.y = y;
    x += p.size + kGutter;
    shelf = std::max(shelf, p.size);
  }
  // The callback may run much later, so it holds a reference to the static state, which outlives
  // this call. The pointer check matters because after clear() that state may describe another
  // atlas or none.
  auto atlas = rb::Texture::make_deferred(kAtlasWidth, y + shelf + kGutter, [&m](rb::Texture& t) {
    if (m.atlas.get() != &t) return;  // forgotten by clear() before it was drawn
    for (int i = 0; i < kIconCount; ++i)
      if (m.wanted[static_cast<size_t>(i)]) paint_into(m, t, static_cast<Icon>(i));
  });
  atlas->name = "icons";
  atlas->wrap = rb::TextureWrap::Clamp;
  atlas->filter = rb::TextureFilter::Linear;
  atlas->mipmaps = true;  // icons are drawn smaller than they are made
  for (const Place& p : places) {
    auto sprite = std::make_shared<rb::Sprite>();
    sprite->name = std::string(name(p.icon));
    sprite->texture = atlas;
    sprite->x = p.x;
    sprite->y = p.y;
    sprite->width = sprite->height = p.size;
    // Only the panel is drawn sliced, so only it needs a border.
    if (p.icon == Icon::Panel) sprite->border = rb::Vec4(kPanelBorder);
    m.sprites[static_cast<size_t>(p.icon)] = sprite;
  }
  // Set last: want() takes a non-null atlas to mean that every sprite is in place.
  m.atlas = atlas;
}

// Asked for: painted at the first upload, or now when the atlas already
// has its pixels (it is drawn again with the new icon after this change);
// an atlas that let its pixels go after its upload paints all again.
void want(Icon icon) {
  Made& m = M();
  if (!m.atlas) make_atlas(m);
  const size_t i = static_cast<size_t>(icon);
  if (m.wanted[i]) return;
  // Set before any painting, because the callback paints just the icons flagged here.
  m.wanted[i] = true;
  if (!m.atlas->deferred())
    paint_into(m, *m.atlas, icon);
  else
    m.atlas->repaint();
}

}  // namespace

// Each result views a whole string literal, so its data() ends in a null, which draw() relies on.
std::string_view name(Icon icon) {
  const int i = static_cast<int>(icon);
  return i >= 0 && i < kIconCount ? kNames[i] : "unknown";
}

// Makes a separate texture and touches neither the atlas nor the flags; paint_into() uses it for
// the pixels it copies.
std::shared_ptr<rb::Texture> draw(Icon icon, int size) {
  IconPainter p(size);
  paint(p, icon);
  return p.finish(name(icon).data());
}

rb::SpritePtr get(Icon icon) {
  const int i = static_cast<int>(icon);
  // Checked before want(), which indexes its arrays without a test.
  if (i < 0 || i >= kIconCount) icon = Icon::Normal;
  want(icon);
  return M().sprites[static_cast<size_t>(static_cast<int>(icon))];
}

// Icons already asked for are skipped, so calling this again paints nothing more.
void make_all() {
  for (int i = 0; i < kIconCount; ++i) want(static_cast<Icon>(i));
}

// Lays out the atlas if needed but asks for no icon, so it may still be blank. The reference is to
// the shared state's own pointer and reads null after clear(); copy it to keep the texture.
const std::shared_ptr<rb::Texture>& atlas() {
  if (!M().atlas) make_atlas(M());
  return M().atlas;
}

// Resets the state in place, so references to it stay valid. Sprites handed out earlier still
// point at the old atlas, and the next request lays out a new one with no icon wanted.
void clear() { M() = Made{}; }

// Slicing relies on the border that make_atlas() gave the panel's sprite: corners keep their size
// while the middle stretches.
void use_panel(rb::Image& image) {
  image.sprite = get(Icon::Panel);
  image.type = rb::ImageType::Sliced;
}

}  // namespace content::icons
