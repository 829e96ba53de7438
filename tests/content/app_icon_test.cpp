// The game's icon at every size the desktop asks for: the right size, clear
// corners around the tile, and the red tank at its heart.
#include <gtest/gtest.h>

#include "content/icons/AppIcon.h"

TEST(AppIcon, EverySizeHasClearCornersAndTheTankInTheMiddle) {
  for (int size : content::icons::kAppIconSizes) {
    const auto icon = content::icons::app_icon(size);
    ASSERT_EQ(icon->width(), size);
    ASSERT_EQ(icon->height(), size);
    EXPECT_LT(icon->get_pixel(0, 0).a, 0.05f) << size;
    EXPECT_LT(icon->get_pixel(size - 1, 0).a, 0.05f) << size;
    // The turret sits a little below the centre.
    const rb::Color turret = icon->get_pixel(size / 2, size * 62 / 100);
    EXPECT_GT(turret.a, 0.95f) << size;
    EXPECT_GT(turret.r, 0.5f) << size;
    EXPECT_GT(turret.r, turret.g + 0.2f) << size;
    // Away from the tank and the shell's path the tile shows its dark floor.
    const rb::Color floor = icon->get_pixel(size / 4, size * 28 / 100);
    EXPECT_GT(floor.a, 0.95f) << size;
    EXPECT_LT(floor.r + floor.g + floor.b, 1.2f) << size;
  }
}
