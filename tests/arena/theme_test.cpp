/*
 * Builds one small arena per test and checks how its theme dresses it: materials on walls, ground
 * and surroundings, the decoration set shown, sun and torches, and the event log. Tests either set
 * the type by hand and call theme_up(), or let random_theme() choose. The night setting lives in
 * the store, shared with the arena, so it has to be written before the step that reads it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "arena/ArenaFixture.h"
#include "arena/NightLight.h"
#include "arena/scence_type.h"
#include "content/arena/ThemeAssets.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"

using namespace rbtest;

namespace {

// SetUp does not build the arena; each test calls build() itself, which leaves room to fill the
// store or start capturing events first.
class ThemeTest : public ArenaTest {
 protected:
  // Not owned: it points into the arena made by the latest build(), so a reset makes it stale
  // until build() runs again.
  scence_type* theme = nullptr;
  void build() {
    {
      rb::BuildScope scope;
      content::arena::build_arena(small_arena("Level2"));
    }
    theme = scence_type::theme.get();
    // A fatal assertion here leaves only build(), not the test that called it.
    ASSERT_NE(theme, nullptr);
  }
  // Every direct child of `parent` draws with `m`.
  static int not_dressed(const rb::Transform& parent, const std::shared_ptr<rb::Material>& m) {
    // Materials are compared by pointer, so an equal copy counts as wrong, as does a child without
    // a renderer. A parent with no children gives 0, which is why callers check child counts
    // first.
    int wrong = 0;
    for (rb::Transform* c : parent.children()) {
      auto* r = c->game_object().get_component<rb::MeshRenderer>();
      if (!r || r->shared_material() != m) ++wrong;
    }
    return wrong;
  }
};

}  // namespace

TEST_F(ThemeTest, EveryPieceTakesTheThemeAndOneDecorationSetShows) {
  build();
  ASSERT_GE(theme->labrinth->child_count(), 3u);  // the torch wall, the planter and the gate
  ASSERT_GT(theme->Ground->child_count(), 1u);
  ASSERT_EQ(theme->out_transform->child_count(), 4u);
  // Ice comes twice so that the change from Forest back to the first theme is covered too.
  const scence_type::types all[] = {scence_type::Ice, scence_type::Dust, scence_type::Forest, scence_type::Ice};
  for (scence_type::types t : all) {
    SCOPED_TRACE(t);
    theme->type = t;
    theme->theme_up();
    EXPECT_EQ(not_dressed(*theme->labrinth, theme->wall_material.of(t)), 0);
    EXPECT_EQ(not_dressed(*theme->Ground, theme->ground_material.of(t)), 0);
    EXPECT_EQ(not_dressed(*theme->out_transform, theme->outss.of(t)), 0);
    EXPECT_EQ(theme->obje.ice->active_self(), t == scence_type::Ice);
    EXPECT_EQ(theme->obje.dust->active_self(), t == scence_type::Dust);
    EXPECT_EQ(theme->obje.forest->active_self(), t == scence_type::Forest);
    EXPECT_EQ(scence_type::selected_clip, theme->clip.of(t));
    EXPECT_EQ(theme->trail_material->color, theme->trail_color.of(t));
    EXPECT_EQ(theme->trail_material, content::arena::trail_material());
  }
  // The three themes really differ.
  EXPECT_NE(theme->wall_material.ice, theme->wall_material.dust);
  EXPECT_NE(theme->ground_material.dust->color, theme->ground_material.forest->color);
  EXPECT_GT(theme->obje.forest->transform().child_count(), 0u);
}

TEST_F(ThemeTest, OutOfRangeTypeReadsAsForest) {
  build();
  theme->type = static_cast<scence_type::types>(7);
  theme->theme_up();
  EXPECT_TRUE(theme->obje.forest->active_self());
  EXPECT_FALSE(theme->obje.ice->active_self());
  EXPECT_EQ(not_dressed(*theme->labrinth, theme->wall_material.forest), 0);
}

TEST_F(ThemeTest, DrawsAreRoughlyAThirdEach) {
  build();
  rb::Random::seed(5);
  int seen[3] = {0, 0, 0};
  // With 3000 draws each theme is expected 1000 times; the bounds allow 120 either way, and the
  // fixed seed keeps the counts repeatable.
  for (int i = 0; i < 3000; ++i) {
    theme->random_theme();
    ++seen[theme->type];
  }
  for (int t = 0; t < 3; ++t) {
    EXPECT_GT(seen[t], 880) << t;
    EXPECT_LT(seen[t], 1120) << t;
  }
}

TEST_F(ThemeTest, StoredNightModeSetsTheSunAndTorches) {
  const struct {
    bool stored;
    int value;
    rb::Vec3 sun;
    bool torches;
  } cases[] = {{false, 0, kDaySun, false}, {true, 0, kDaySun, false}, {true, 1, kNightSun, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Each case starts from a fresh engine and an empty store, so the first one really has no
    // night_mode key.
    rb::Engine::reset();
    rb::Store::open_in_memory();
    if (c.stored) rb::Store::set_int("night_mode", c.value);
    build();
    step();
    EXPECT_NEAR(glm::distance(theme->directional_light->transform().euler_angles(), c.sun), 0, 1e-3);
    EXPECT_EQ(theme->torchs->active_self(), c.torches);
    EXPECT_GT(theme->torchs->transform().child_count(), 0u);
    EXPECT_NE(theme->torchs->get_component_in_children<rb::Light>(true), nullptr);
  }
}

TEST_F(ThemeTest, EachRedrawWritesTheShownThemeAndNight) {
  rb::Store::open_in_memory();
  rb::EventLog::capture(true);
  // Capture is already on, so this draw becomes themes[0]; its theme is random and goes unchecked.
  build();  // the arena draws a theme when it is made
  theme->type = scence_type::Dust;
  theme->theme_up();
  rb::Store::set_int("night_mode", 1);
  theme->type = static_cast<scence_type::types>(7);
  theme->theme_up();
  std::vector<nlohmann::json> themes;
  for (auto& e : rb::EventLog::captured())
    if (e["event"] == "theme") themes.push_back(e);
  rb::EventLog::capture(false);
  ASSERT_EQ(themes.size(), 3u);
  EXPECT_EQ(themes[1]["theme"], "dust");
  EXPECT_EQ(themes[1]["night"], false);
  EXPECT_EQ(themes[2]["theme"], "forest");  // out of range reads as forest
  EXPECT_EQ(themes[2]["night"], true);
}
