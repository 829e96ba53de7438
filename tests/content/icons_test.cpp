#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/icons/Icons.h"

using namespace content::icons;

// Every icon is drawn: the right size, something visible in the middle,
// clear corners (they sit on round badges or are round themselves), a
// distinct name; the sprites are made once, share one atlas and do not
// overlap on it.
TEST(Icons, EveryIconIsDrawnOnceOnOneAtlas) {
  clear();
  std::set<std::string> names;
  std::vector<rb::SpritePtr> all;
  for (int i = 0; i < kIconCount; ++i) {
    const Icon icon = static_cast<Icon>(i);
    SCOPED_TRACE(std::string(name(icon)));
    EXPECT_TRUE(names.insert(std::string(name(icon))).second);
    const rb::SpritePtr s = get(icon);
    ASSERT_TRUE(s && s->texture);
    EXPECT_EQ(s->texture, atlas());
    const int n = icon == Icon::JoystickPad ? 2 * kDefaultSize
                  : icon == Icon::Panel     ? kPanelSize
                  : icon == Icon::Pointer   ? kPointerSize
                                            : kDefaultSize;
    EXPECT_EQ(s->width, n);
    EXPECT_EQ(s->height, n);
    EXPECT_EQ(get(icon), s);
    int visible = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) visible += s->texture->get_pixel(s->x + x, s->y + y).a > 0.2f;  // the pad is see-through
    EXPECT_GT(visible, n * n / 8);
    EXPECT_EQ(s->texture->get_pixel(s->x, s->y).a, 0);
    EXPECT_EQ(s->texture->get_pixel(s->x + n - 1, s->y + n - 1).a, 0);
    // The atlas holds the same picture as drawing it alone.
    const auto alone = draw(icon, n);
    EXPECT_EQ(s->texture->get_pixel(s->x + n / 2, s->y + n / 2), alone->get_pixel(n / 2, n / 2));
    for (const rb::SpritePtr& o : all) {
      const bool apart = s->x >= o->x + o->width || o->x >= s->x + s->width || s->y >= o->y + o->height ||
                         o->y >= s->y + s->height;
      EXPECT_TRUE(apart) << o->name;
    }
    all.push_back(s);
  }
  // Icons of different kinds differ.
  EXPECT_NE(draw(Icon::SoundOn)->pixels(), draw(Icon::SoundOff)->pixels());
  EXPECT_NE(draw(Icon::NightOn)->pixels(), draw(Icon::NightOff)->pixels());
}

// The bonus display asks by weapon kind, through the row's icon column; a
// number outside the kinds (a damaged one) reads as the plain weapon.
TEST(Icons, BonusKinds) {
  using K = Complete::WeaponKind;
  const struct {
    K kind;
    Icon icon;
  } cases[] = {{K::Normal, Icon::Normal}, {K::Laser, Icon::Laser}, {K::Drunk, Icon::Drunk},
               {static_cast<K>(-1), Icon::Normal}, {static_cast<K>(99), Icon::Normal}};
  for (auto& c : cases) EXPECT_EQ(get(of(c.kind)), get(c.icon)) << static_cast<int>(c.kind);
  EXPECT_EQ(name(Icon::JoystickPad), "joystick_pad");
  // The panel is the one sliced picture.
  EXPECT_EQ(get(Icon::Panel)->border, rb::Vec4(kPanelBorder));
  EXPECT_EQ(get(Icon::Play)->border, rb::Vec4(0));
}

// Icons are painted on first use: asking for one paints nothing until the
// atlas's pixels are needed (its first upload; headless, never), and then
// only the icons asked for. One asked for later is painted at once.
TEST(Icons, OnlyAskedIconsArePaintedAndOnlyOnceThePixelsAreNeeded) {
  clear();
  const rb::SpritePtr play = get(Icon::Play);
  ASSERT_TRUE(atlas()->deferred()) << "nothing is painted before the pixels are read";
  // Reading the pixels (as an upload does) paints what was asked for, and
  // nothing else: every visible pixel lies inside the play icon.
  const rb::Texture& t = *atlas();
  int inside = 0, outside = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      if (t.get_pixel(x, y).a == 0) continue;
      const bool in = x >= play->x && x < play->x + play->width && y >= play->y && y < play->y + play->height;
      ++(in ? inside : outside);
    }
  EXPECT_GT(inside, play->width * play->height / 4);
  EXPECT_EQ(outside, 0);
  EXPECT_FALSE(atlas()->deferred());

  // On an atlas that has its pixels, a new icon is painted at once and is a
  // change for the next upload.
  const uint32_t version = atlas()->version();
  const rb::SpritePtr heart = get(Icon::Heart);
  EXPECT_GT(atlas()->version(), version);
  const auto alone = draw(Icon::Heart, heart->width);
  EXPECT_EQ(t.get_pixel(heart->x + heart->width / 2, heart->y + heart->height / 2),
            alone->get_pixel(heart->width / 2, heart->height / 2));
  clear();
}
