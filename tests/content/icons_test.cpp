#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/icons/Icons.h"

using namespace content::icons;

// Every icon is drawn: the right size, something visible in the middle,
// clear corners (they sit on round badges or are round themselves), a
// distinct name, and the sprite is made once and shared.
TEST(Icons, EveryIconIsDrawnOnceAndShared) {
  clear();
  std::set<std::string> names;
  for (int i = 0; i < kIconCount; ++i) {
    const Icon icon = static_cast<Icon>(i);
    SCOPED_TRACE(std::string(name(icon)));
    EXPECT_TRUE(names.insert(std::string(name(icon))).second);
    const rb::SpritePtr s = get(icon);
    ASSERT_TRUE(s && s->texture);
    const int n = icon == Icon::JoystickPad ? 2 * kDefaultSize : icon == Icon::Panel ? kPanelSize : kDefaultSize;
    EXPECT_EQ(s->texture->width(), n);
    EXPECT_EQ(s->texture->height(), n);
    EXPECT_EQ(get(icon), s);
    int opaque = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) opaque += s->texture->get_pixel(x, y).a > 0.2f;  // the pad is see-through on purpose
    EXPECT_GT(opaque, n * n / 8);
    EXPECT_EQ(s->texture->get_pixel(0, 0).a, 0);
    EXPECT_EQ(s->texture->get_pixel(n - 1, n - 1).a, 0);
  }
  // Icons of different kinds differ.
  EXPECT_NE(draw(Icon::SoundOn)->pixels(), draw(Icon::SoundOff)->pixels());
  EXPECT_NE(draw(Icon::NightOn)->pixels(), draw(Icon::NightOff)->pixels());
}

// The bonus display asks by weapon kind: 0..6 are the weapons, 7 the speed
// bonus, anything else the plain weapon.
TEST(Icons, BonusKinds) {
  const struct {
    int kind;
    Icon icon;
  } cases[] = {{0, Icon::Normal}, {3, Icon::Laser}, {6, Icon::Drunk}, {7, Icon::Speed}, {-1, Icon::Normal}, {99, Icon::Normal}};
  for (auto& c : cases) EXPECT_EQ(bonus(c.kind), get(c.icon)) << c.kind;
  EXPECT_EQ(name(Icon::JoystickPad), "joystick_pad");
  // The panel is the one sliced picture.
  EXPECT_EQ(get(Icon::Panel)->border, rb::Vec4(kPanelBorder));
  EXPECT_EQ(get(Icon::Play)->border, rb::Vec4(0));
}
