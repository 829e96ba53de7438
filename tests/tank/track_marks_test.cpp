// Track marks: the ring of sections, the quads they draw, and marks left by
// a tank that pulls away.
#include <algorithm>

#include "content/templates/Templates.h"
#include "match/TankManager.h"
#include "tank/Skidmarks.h"
#include "tank/TankFixture.h"
#include "tank/WheelSkid.h"

namespace rbtest {
namespace {

using rb::Vec3;

class MarksTest : public TankTest {
 protected:
  Skidmarks* marks = nullptr;
  void SetUp() override {
    TankTest::SetUp();
    marks = content::templates::skidmarks().instantiate().get_component<Skidmarks>();
    step();
  }
  int32_t add(float z, float intensity, int32_t last) { return marks->AddSkidMark(Vec3(0, 0, z), Vec3(0, 1, 0), intensity, last); }
};

TEST_F(MarksTest, IntensityBecomesOpacityAndNegativeBreaksTheChain) {
  const int32_t a = add(0, 0.4f, -1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(marks->skidmarks[a].Intensity, 102);
  const int32_t b = add(1, 1.7f, a);
  EXPECT_EQ(marks->skidmarks[b].Intensity, 255);
  EXPECT_EQ(add(2, -0.1f, b), -1);
  EXPECT_EQ(marks->markIndex, 2);  // nothing was added
  // The section sits just above the ground.
  EXPECT_NEAR(marks->skidmarks[a].Pos.y, Skidmarks::GROUND_OFFSET, 1e-6f);
}

TEST_F(MarksTest, PointTooCloseToThePreviousSectionAddsNothing) {
  const int32_t a = add(0, 1, -1);
  EXPECT_EQ(add(0.2f, 1, a), a);  // 0.2 < 0.25: the chain goes on from a
  EXPECT_EQ(marks->markIndex, 1);
  EXPECT_EQ(add(0.3f, 1, a), 1);
}

TEST_F(MarksTest, FirstSectionDrawsNothingTheSecondDrawsTheQuadBetween) {
  const int32_t a = add(0, 1, -1);
  EXPECT_FALSE(marks->meshUpdated);
  const int32_t b = add(1, 0.5f, a);
  ASSERT_EQ(b, 1);
  EXPECT_TRUE(marks->meshUpdated);
  // Running along +z with the ground's normal up, the sideways direction is
  // along x; the quad spans the mark's width at both ends.
  const auto& v = marks->vertices;
  const float half = Skidmarks::MARK_WIDTH / 2;
  EXPECT_NEAR(std::abs(v[4].x), half, 1e-5f);
  EXPECT_NEAR(v[4].x, -v[5].x, 1e-5f);
  EXPECT_NEAR(v[4].z, 0, 1e-5f);
  EXPECT_NEAR(v[6].z, 1, 1e-5f);
  EXPECT_NEAR(v[6].x, v[4].x, 1e-5f);  // the first section took the same sideways direction
  EXPECT_EQ(marks->colors[4].a, 255);
  EXPECT_EQ(marks->colors[6].a, 127);
  const int32_t want[6] = {4, 6, 5, 6, 7, 5};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(marks->triangles[6 + i], want[i]);
  step();  // uploaded once, then clean
  EXPECT_FALSE(marks->meshUpdated);
}

TEST_F(MarksTest, RingKeepsTheNewestSections) {
  int32_t last = -1;
  for (int i = 0; i < Skidmarks::MAX_MARKS; ++i) last = add(static_cast<float>(i), 1, last);
  EXPECT_EQ(last, Skidmarks::MAX_MARKS - 1);
  EXPECT_EQ(marks->markIndex, 0);
  const int32_t next = add(static_cast<float>(Skidmarks::MAX_MARKS), 1, last);  // the 23rd
  EXPECT_EQ(next, 0);
  EXPECT_NEAR(marks->skidmarks[0].Pos.z, Skidmarks::MAX_MARKS, 1e-5f);
  EXPECT_EQ(marks->skidmarks[0].LastIndex, Skidmarks::MAX_MARKS - 1);
}

TEST_F(TankTest, SharpTurnLeavesMarksOfTheTanksOwn) {
  build_world();
  rb::GameObject& a = spawn(1, Vec3(-5, 0, 0), 0);
  rb::GameObject& b = spawn(2, Vec3(5, 0, 0), 0);
  step();
  Skidmarks* ma = movement(a).skid1->skidmarksController.get();
  Skidmarks* mb = movement(b).skid1->skidmarksController.get();
  ASSERT_NE(ma, nullptr);
  EXPECT_EQ(movement(a).skid2->skidmarksController.get(), ma);  // one renderer per tank
  EXPECT_NE(ma, mb);
  // Straight ahead at full speed the tracks roll without slipping.
  joy[0]->hold(rb::Vec2(0, 1));
  step_seconds(1);
  EXPECT_EQ(ma->markIndex, 0);
  // A sharp turn drags them sideways.
  joy[0]->hold(rb::Vec2(-1, 0.05f));
  step_seconds(0.5);
  EXPECT_GE(ma->markIndex, 3);
  EXPECT_EQ(mb->markIndex, 0);  // the standing tank leaves none
}

// A tank that skids, is put somewhere else and skids on: no quad of its
// marks may reach back across the jump, and the marks go on at the new spot.
class MarksAcrossAJumpTest : public TankTest {
 protected:
  void skid_jump_and_skid(bool respawn) {
    build_world();
    rb::GameObject& t = spawn(1, Vec3(-20, 0, 0), 0);
    step();
    Skidmarks* marks = movement(t).skid1->skidmarksController.get();
    ASSERT_NE(marks, nullptr);
    joy[0]->hold(rb::Vec2(-1, 0.05f));
    step_seconds(0.5);
    ASSERT_GE(marks->markIndex, 3);

    const Vec3 there(20, 0, 10);
    if (respawn) {
      // Re-placed at a spawn point and switched off and on, as after a round.
      rb::GameObject& point = rb::GameObject::create("SpawnPoint");
      point.transform().set_position(there);
      Complete::TankManager record;
      record.m_Instance = &t;
      record.m_PlayerNumber = 1;
      record.Reset({&point.transform()});
      ASSERT_LT(glm::distance(t.transform().position(), there), 1e-4f);
    } else {
      t.transform().set_position_and_rotation(there, rb::quat_identity());
    }
    // At no frame does a quad join two sections that are not neighbours on
    // one strip; the ring soon overwrites such a quad, so look at each frame.
    float longest = 0;
    for (int f = 0; f < 30; ++f) {
      step();
      for (int i = 0; i < Skidmarks::MAX_MARKS; ++i)
        longest = std::max(longest, glm::distance(marks->vertices[4 * i], marks->vertices[4 * i + 2]));
    }
    EXPECT_LT(longest, 2.0f);
    int near_there = 0;
    for (int i = 0; i < Skidmarks::MAX_MARKS; ++i)
      if (glm::distance(marks->vertices[4 * i + 2], there) < 3) ++near_there;
    EXPECT_GE(near_there, 2) << "no marks at the new spot";
  }
};

TEST_F(MarksAcrossAJumpTest, RespawnStartsANewStrip) { skid_jump_and_skid(true); }
TEST_F(MarksAcrossAJumpTest, TeleportStartsANewStrip) { skid_jump_and_skid(false); }

}  // namespace
}  // namespace rbtest
