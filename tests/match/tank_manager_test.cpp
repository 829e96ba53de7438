#include "MatchFixture.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

using rbtest::MatchTest;

namespace {
rb::Color body_color(rb::GameObject& tank) {
  return tank.get_component_in_children<rb::MeshRenderer>()->drawn_material().color;
}
}  // namespace

// Ordinary records take the stored colour of their side; big and electric
// ones keep what they were given; a bad stored value falls back with a line.
TEST_F(MatchTest, SetupTintsEachTankInItsPlayersColour) {
  rb::Store::set_string("p1_color", "00FF00");
  rb::Store::set_string("p2_color", "not a colour");
  rb::log::capture(true);
  build();
  EXPECT_EQ(body_color(tank(0)), rb::Color(0, 1, 0, 1));
  EXPECT_EQ(gm->m_Tanks[0]->m_PlayerColor, rb::Color(0, 1, 0, 1));
  EXPECT_EQ(body_color(tank(1)), Complete::default_player_color(2));
  EXPECT_NE(rb::log::captured().find("p2_color"), std::string::npos);
  rb::log::capture(false);

  Complete::TankManager big;
  big.big_tank = true;
  big.m_PlayerColor = rb::Color(0.5f, 0.5f, 0.5f, 1);
  big.m_Instance = &rbtest::box_tank().instantiate();
  big.m_PlayerNumber = 3;
  big.Setup();
  EXPECT_EQ(body_color(*big.m_Instance), rb::Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(MatchTest, ControlShowsAndHidesTheTanksOwnCanvas) {
  build();
  auto& rec = *gm->m_Tanks[0];
  ASSERT_TRUE(rec.m_CanvasGameObject);
  EXPECT_EQ(rec.m_CanvasGameObject->name(), "HealthCanvas");
  EXPECT_FALSE(rec.m_CanvasGameObject->active_self()) << "locked during the round start";
  play_round();
  EXPECT_TRUE(rec.m_CanvasGameObject->active_self());
  rec.DisableControl();
  EXPECT_FALSE(rec.m_CanvasGameObject->active_self());
}

TEST_F(MatchTest, ResetPlacesTheTankOnAPointAndSwitchesItBackOn) {
  build();
  auto& rec = *gm->m_Tanks[1];
  tank(1).set_active(false);
  auto& point = rb::GameObject::create("P");
  point.transform().set_position(rb::Vec3(4, 0, 9));
  point.transform().set_euler_angles(rb::Vec3(0, 90, 0));
  rec.Reset({rb::Ref<rb::Transform>(&point.transform())});
  EXPECT_TRUE(tank(1).active_self());
  EXPECT_EQ(tank(1).transform().position(), rb::Vec3(4, 0, 9));
  EXPECT_NEAR(tank(1).transform().euler_angles().y, 90, 1e-3);
}

TEST_F(MatchTest, SinglePlayerPutsPlayerOneOnlyAtTheFarEndAndNeverLoopsWithoutOne) {
  build();
  gm->AI = true;
  auto& rec = *gm->m_Tanks[0];
  std::vector<rb::Ref<rb::Transform>> points;
  for (float z : {-2.0f, 5.0f, -14.0f, 0.0f}) {
    auto& p = rb::GameObject::create("P");
    p.transform().set_position(rb::Vec3(0, 0, z));
    points.emplace_back(&p.transform());
  }
  for (int i = 0; i < 20; ++i) {
    rec.Reset(points);
    EXPECT_FLOAT_EQ(tank(0).transform().position().z, -14.0f);
  }
  points.erase(points.begin() + 2);
  rb::log::capture(true);
  rec.Reset(points);
  EXPECT_TRUE(tank(0).active_self());
  EXPECT_NE(rb::log::captured().find("z <= -10"), std::string::npos);
  rb::log::capture(false);
}

// What a stored player colour reads as: a damaged value gives the side's
// default colour or an opaque one, with one line, and never a see-through
// tank; an absent value is the default without a word.
TEST_F(MatchTest, StoredColourDamagedValuesFallBackToAVisibleColourWithOneLine) {
  const rb::Color p2 = Complete::default_player_color(2);
  const struct {
    const char* stored;
    rb::Color want;
    bool logged;
  } cases[] = {
      {"00FF00", rb::Color(0, 1, 0, 1), false},
      {"", p2, false},
      {"#00FF00", p2, true},             // written with its own "#"
      {"GREEN!", p2, true},
      {"FF000000", rb::Color(1, 0, 0, 1), true},  // an alpha of 0 would hide the tank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    rb::Store::set_string("p2_color", c.stored);
    rb::log::capture(true);
    EXPECT_EQ(Complete::stored_player_color(2), c.want);
    const std::string log = rb::log::captured();
    rb::log::capture(false);
    EXPECT_EQ(log.find("p2_color") != std::string::npos, c.logged) << log;
  }
}
