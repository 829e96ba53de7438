// The bonus display, and the small effect components: the theme-coloured
// shell effect, the damaging effect that hurts one tank, the drifting
// decoration colour and the flashing text.
#include "arena/scence_type.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "powerups/LerpColor.h"
#include "powerups/ParticleDespawn.h"
#include "powerups/PowerUpFixture.h"
#include "powerups/ball_explation_color.h"
#include "powerups/flash_effect.h"

namespace rbtest {
namespace {

using rb::Vec3;
using Icons = std::vector<std::string>;

TEST_F(PowerUpTest, DisplayShowsOneIconPerPlayer) {
  bonus_canvas& d = build_display();
  step();
  struct Case {
    Weapon kind;
    int player;
    const char* icon;
  };
  // The cases build on each other: player 1 goes through shrapnel, guided, ice and normal, player
  // 2 through laser, big and drunk. Each call must therefore also hide the icon left by that
  // player's previous one.
  const Case cases[] = {{Weapon::Laser, 2, "laser"},       {Weapon::Shrapnel, 1, "shrapnel"},
                        {Weapon::Guided, 1, "guided"},     {Weapon::Big, 2, "big"},
                        {Weapon::Ice, 1, "ice"},           {Weapon::Drunk, 2, "drunk"},
                        {Weapon::Normal, 1, "normal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    // Taken before the call, since the other player's icon depends on the earlier cases.
    const Icons other = icons_shown(c.player == 1 ? d.p2 : d.p1);
    d.get_bonus(c.kind, c.player);
    EXPECT_EQ(icons_shown(c.player == 1 ? d.p1 : d.p2), Icons{c.icon});
    EXPECT_EQ(icons_shown(c.player == 1 ? d.p2 : d.p1), other);  // the other player's part is untouched
  }
  d.speed_bonus(2);
  EXPECT_EQ(icons_shown(d.p2), Icons{"speed_bonus"});
  // A player number the display does not know hides player 2's icons only.
  d.get_bonus(Weapon::Laser, 3);
  EXPECT_TRUE(icons_shown(d.p2).empty());
  EXPECT_EQ(icons_shown(d.p1), Icons{"normal"});
}

TEST_F(PowerUpTest, DisplayGoesForGoodAtTheDuelsFirstRoundEnd) {
  build_match(false);
  bonus_canvas& d = build_display();
  step(3);
  EXPECT_TRUE(d.game_object().active_self());
  match->ending = true;
  step();
  EXPECT_FALSE(d.game_object().active_self());
  // The flag drops again, as it would for a next round, and the display must not come back.
  match->ending = false;
  step(3);
  EXPECT_FALSE(d.game_object().active_self());
}

TEST_F(PowerUpTest, SinglePlayerDisplayStaysUntilTheMatchIsLost) {
  build_world();
  build_match(true);
  rb::GameObject& player = spawn(1, Vec3(0), 0);
  bonus_canvas& d = build_display();
  auto& screen = rb::GameObject::create("WinnerCanvas");
  screen.set_active(false);
  match->winner_canvas = &screen;
  step();
  // The conditions are added one at a time: round ending, winner screen shown, player's tank off.
  // The display must survive the first two and go only with the third.
  match->ending = true;  // a won wave ends
  step();
  EXPECT_TRUE(d.game_object().active_self());
  screen.set_active(true);
  step();
  EXPECT_TRUE(d.game_object().active_self());  // the player still stands
  player.set_active(false);
  step();
  EXPECT_FALSE(d.game_object().active_self());
}

TEST_F(PowerUpTest, GunPutsThePlainIconBackAfterASpecialShot) {
  build_world();
  bonus_canvas& d = build_display();
  rb::GameObject& t = spawn(2, Vec3(0), 0);
  step();
  // No pickup is involved, so the icon and the gun's bullet type are set separately to match. The
  // two waits then place the icon's return between 0.9 and 1.1 s after the shot.
  d.get_bonus(Weapon::Big, 2);
  shooting(t).bullet_type = Weapon::Big;
  shooting(t).Fire();
  step_seconds(0.9);
  EXPECT_EQ(icons_shown(d.p2), Icons{"big"});
  step_seconds(0.2);
  EXPECT_EQ(icons_shown(d.p2), Icons{"normal"});
}

TEST_F(PowerUpTest, ShellEffectTakesTheThemesTrailColour) {
  rb::GameObject* theme_obj = nullptr;
  {
    rb::BuildScope scope;
    theme_obj = &rb::GameObject::create("Theme");
    auto& theme = theme_obj->add_component<scence_type>();
    // Three different colours, so a lookup for the wrong theme cannot pass by chance.
    theme.trail_color = {rb::Color(0.1f, 0.2f, 0.9f), rb::Color(0.8f, 0.6f, 0.3f), rb::Color(0.2f, 0.7f, 0.2f)};
  }
  step();
  for (auto t : {scence_type::Ice, scence_type::Dust, scence_type::Forest}) {
    SCOPED_TRACE(static_cast<int>(t));
    scence_type::theme->type = t;
    // The theme type is set before the effect is made, and no step follows, so the tint must
    // already be in place when instantiate() returns.
    rb::GameObject& fx = content::templates::shell_effect().instantiate(Vec3(0), rb::quat_identity());
    auto* tint = fx.get_component<ball_explation_color>();
    ASSERT_NE(tint, nullptr);
    const rb::Color want = scence_type::theme->trail_color.of(t);
    EXPECT_EQ(tint->mat->color, want);
    EXPECT_EQ(tint->exp->start_color, want);
  }
}

TEST_F(PowerUpTest, DamagingEffectHurtsTheFirstTankOnlyAndGoesAfterItsDuration) {
  build_world();
  rb::GameObject& a = spawn(1, Vec3(0), 0);
  rb::GameObject& b = spawn(2, Vec3(0, 0, 2.5f), 0);
  step();
  rb::GameObject* fx = nullptr;
  {
    rb::BuildScope scope;
    fx = &rb::GameObject::create("Hazard");
    fx->transform().set_position(Vec3(0, 0.5f, 1.2f));
    auto& ps = fx->add_component<rb::ParticleSystem>();
    ps.duration = 1.5f;
    // Centred at z = 1.2 with radius 2, the sphere spans z = -0.8 to 3.2 along its axis, which
    // takes in the tanks at 0 and 2.5.
    fx->add_component<rb::SphereCollider>(2.0f).set_is_trigger(true);
    fx->add_component<ParticleDespawn>();
  }
  // Tells whether the object still exists after its removal, when the raw pointer could no longer
  // be used.
  const rb::Ref<rb::GameObject> ref(fx);
  const float ha = health(a).m_CurrentHealth, hb = health(b).m_CurrentHealth;
  // The losses are summed because either tank may be the one touched first. If both were hurt the
  // sum would be 10, and repeated damage over the five steps would also exceed 5.
  step(5);
  // Both tanks are inside it; only one of them is hurt, by 5.
  EXPECT_FLOAT_EQ((ha - health(a).m_CurrentHealth) + (hb - health(b).m_CurrentHealth), 5);
  step_seconds(1.4);
  EXPECT_TRUE(ref);
  step_seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(PowerUpTest, FlashingTextSpendsThreeSecondsEachWay) {
  rb::Text* text = nullptr;
  flash_effect* flash = nullptr;
  {
    rb::BuildScope scope;
    auto& o = rb::GameObject::create("Flashing");
    text = &o.add_component<rb::Text>();
    text->color = rb::Color(0, 0, 0, 1);
    flash = &o.add_component<flash_effect>();
    flash->flash_color = rb::Color(1, 1, 1, 1);
  }
  step();
  // The first frame only flips towards the flash colour.
  EXPECT_TRUE(flash->swicth);
  EXPECT_EQ(text->color, rb::Color(0, 0, 0, 1));
  // With three seconds each way, 1.5 s covers half the range: red goes 0 to 0.5, then 1, then back
  // to 0.5 with the direction flag cleared.
  step_seconds(1.5);
  EXPECT_NEAR(text->color.r, 0.5f, 0.03f);  // a steady rate
  step_seconds(1.5);
  EXPECT_NEAR(text->color.r, 1, 0.03f);
  step_seconds(1.5);
  EXPECT_FALSE(flash->swicth);
  EXPECT_NEAR(text->color.r, 0.5f, 0.05f);
}

TEST_F(PowerUpTest, DriftingColourReachesEachTargetAsItsTimeRunsOut) {
  auto mat = rb::Material::make(rb::Color(0, 0, 0, 1));
  LerpColor* lerp = nullptr;
  {
    rb::BuildScope scope;
    lerp = &rb::GameObject::create("Decoration").add_component<LerpColor>();
    lerp->mat = mat;
    lerp->smooth = 2;
  }
  step();  // the first frame jumps to the first random colour
  // Both colours are copied, because the material moves on each step and the target is replaced
  // once reached.
  const rb::Color target = lerp->targetColor;
  const rb::Color start = mat->color;
  step_seconds(1);
  // One of the two seconds has passed, so a linear blend from the start colour stands at 0.5.
  // Easing by a share of the remaining distance would miss this.
  const rb::Color half = rb::color_lerp(start, target, 0.5f);
  EXPECT_NEAR(mat->color.r, half.r, 0.03f);
  EXPECT_NEAR(mat->color.b, half.b, 0.03f);
  // When its time runs out it lands on the target exactly and picks the next.
  int frames = 0;
  while (lerp->targetColor == target && frames++ < 120) step();
  EXPECT_NEAR(frames, 60, 2);
  EXPECT_EQ(mat->color, target);
  EXPECT_FLOAT_EQ(mat->color.a, 1);
}

}  // namespace
}  // namespace rbtest
