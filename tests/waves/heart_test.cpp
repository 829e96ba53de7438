// Health pickups: whom a heart heals and by how much in each mode, what
// leaves it lying, and how long it lies.
#include "common/Tuning.h"
#include "content/templates/HeartTemplate.h"
#include "match/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "tank/TankFixture.h"
#include "waves/heart_model.h"

namespace rbtest {
namespace {

using rb::Vec3;

class HeartTest : public TankTest {
 protected:
  // The match scene by name (the pickup asks which one is loaded), with a
  // match controller for its mode flag only.
  void build_scene(const char* scene, bool single_player) {
    rb::SceneManager::register_scene(scene, [](rb::Scene&) {});
    rb::SceneManager::load_now(scene);
    {
      rb::BuildScope scope;
      auto& gm = rb::GameObject::create("GameManager").add_component<Complete::GameManager>();
      gm.AI = single_player;
      gm.set_enabled(false);
    }
    build_world();
  }
  rb::GameObject& drop_heart(Vec3 at) {
    rb::GameObject& h = content::templates::heart().instantiate();
    h.transform().set_position(at);
    return h;
  }
  static bool lying(rb::GameObject* h) {
    return h && !h->destroy_requested() && h->get_component_in_children<rb::MeshRenderer>()->enabled();
  }
};

TEST_F(HeartTest, WhomAHeartHealsAndByHowMuch) {
  const struct {
    const char* name;
    const char* scene;
    bool single_player;
    int player;
    float missing;    // health below full when the tank touches the heart
    float healed_to;  // relative to full health
    bool taken;
  } cases[] = {
      {"single player: the player is healed to full", "1Player", true, 1, 7, 0, true},
      {"single player: the player at full health leaves it", "1Player", true, 1, 0, 0, false},
      {"single player: a computer tank takes it away unhealed", "1Player", true, 2, 5, -5, true},
      {"duel: two missing come back exactly", "2Player", false, 2, 2, 0, true},
      {"duel: five missing get three", "2Player", false, 1, 5, -2, true},
      {"duel: a tank at full health leaves it", "2Player", false, 1, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rb::Engine::reset();
    rb::Store::open_in_memory();
    rb::EventLog::capture(true);
    build_scene(c.scene, c.single_player);
    rb::GameObject& t = spawn(c.player, Vec3(0), 0);
    step();
    auto& h = health(t);
    const float full = h.m_StartingHealth;
    h.m_CurrentHealth = full - c.missing;
    rb::Ref<rb::GameObject> heart = &drop_heart(Vec3(0));
    step(3);
    EXPECT_FLOAT_EQ(h.m_CurrentHealth, full + c.healed_to);
    EXPECT_EQ(!lying(heart.get()), c.taken);
    const bool healed = c.taken && c.healed_to > -c.missing;
    EXPECT_EQ(events("heart_taken").size(), healed ? 1u : 0u);
    if (healed) {
      EXPECT_TRUE(h.health_plus->active_self()) << "the heal indicator shows";
    }
  }
}

TEST_F(HeartTest, AShellLeavesItAndNobodysHeartGoesAfterItsTime) {
  build_scene("1Player", true);
  rb::GameObject& heart = drop_heart(Vec3(0, 0, 0));
  rb::Ref<rb::GameObject> ref = &heart;
  rb::GameObject& shell = content::templates::shell().instantiate(Vec3(0, 0.7f, 0), rb::quat_identity());
  (void)shell;
  step(3);
  EXPECT_TRUE(lying(ref.get())) << "only tanks take hearts";
  step_seconds(tuning::kHeartLifetime - 0.2);
  EXPECT_TRUE(ref);
  step_seconds(0.3);
  EXPECT_FALSE(ref) << "gone after its lifetime";
}

// Placed somewhere in the box between the arena's origin and the player's
// tank, at the heart's own height.
TEST_F(HeartTest, PlacedBetweenTheOriginAndThePlayer) {
  build_scene("1Player", true);
  const Vec3 player(-6, 0, -24);
  for (int i = 0; i < 50; ++i) {
    rb::GameObject& h = content::templates::heart().instantiate();
    const float own_height = h.transform().position().y;
    heart_model::place_near_player(h, player);
    const Vec3 p = h.transform().position();
    EXPECT_LE(p.x, 0);
    EXPECT_GE(p.x, player.x);
    EXPECT_LE(p.z, 0);
    EXPECT_GE(p.z, player.z);
    EXPECT_FLOAT_EQ(p.y, own_height);
  }
}

}  // namespace
}  // namespace rbtest
