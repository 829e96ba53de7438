/*
 * Checks the rotation, interpolation and damping helpers, then the HTML colour parser and
 * formatter, against results worked out by hand. Rotations are compared by what they do to a
 * vector or by the angle between two quaternions, because different Euler triples, and a
 * quaternion and its negative, can describe the same rotation. The tests share no state and need
 * no engine.
 */
#include <gtest/gtest.h>

#include "platform/core/Colour.h"
#include "platform/core/Math.h"

using namespace rb;

static void expect_vec(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, YawTurnsForwardTowardsRight) {
  for (float a : {0.f, 30.f, 90.f, 180.f, 270.f, 359.f}) {
    // At 90 degrees the expected vector is (sin 90, 0, cos 90) = (1, 0, 0), so positive yaw swings
    // forward to +x.
    const Vec3 f = euler(0, a, 0) * kVecForward;
    expect_vec(f, Vec3(std::sin(a * kDeg2Rad), 0, std::cos(a * kDeg2Rad)));
  }
}

TEST(Math, EulerRoundTripsInZeroTo360) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 270, 5}, {45, 180, 90}, {0, 359.5f, 0}, {80, 10, 200}};
  for (Vec3 e : cases) {
    const Vec3 back = to_euler(euler(e));
    const Quat q1 = euler(e), q2 = euler(back);
    EXPECT_LT(quat_angle(q1, q2), 0.05f) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      // The bound is strict because a tiny negative angle plus 360 rounds to exactly 360.0f in
      // float.
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // -90 comes back as 360 - 90 = 270. At this pitch yaw and roll turn about the same axis, and the
  // expected answer leaves both at 0.
  expect_vec(to_euler(euler(-90, 0, 0)), Vec3(270, 0, 0), 1e-3f);
}

TEST(Math, EulerAppliesZThenXThenY) {
  // Pitch 90 then yaw 90: forward first points down (-y); the yaw keeps it there.
  expect_vec(euler(90, 90, 0) * kVecForward, Vec3(0, -1, 0));
  // Roll 90 then yaw 90: right turns to up first, stays up.
  expect_vec(euler(0, 90, 90) * kVecRight, Vec3(0, 1, 0));
}

TEST(Math, InterpolationClampsAndTakesTheShortWay) {
  const Quat a = euler(0, 350, 0), b = euler(0, 10, 0);
  // From 350 to 10 the short way is 20 degrees through 0; averaging the raw angles would give 180.
  const Quat mid = quat_slerp(a, b, 0.5f);
  EXPECT_NEAR(to_euler(mid).y, 0.0f, 1e-2f);
  EXPECT_LT(quat_angle(quat_lerp(a, b, 0.5f), euler(0, 0, 0)), 0.1f);
  EXPECT_LT(quat_angle(quat_slerp(a, b, 7.0f), b), 1e-3f);
  EXPECT_LT(quat_angle(quat_slerp(a, b, -1.0f), a), 1e-3f);
}

TEST(Math, LookRotationAndSmoothDamp) {
  expect_vec(look_rotation(Vec3(1, 0, 0)) * kVecForward, Vec3(1, 0, 0));
  expect_vec(look_rotation(Vec3(0, -1, 0)) * kVecForward, Vec3(0, -1, 0));
  Vec3 pos(0), vel(0);
  // 600 frames are 10 s, fifty times the smoothing time. vel carries the speed from call to call,
  // so it must not be reset in the loop.
  for (int i = 0; i < 600; ++i) pos = smooth_damp(pos, Vec3(10, 0, 0), vel, 0.2f, 1.0f / 60);
  expect_vec(pos, Vec3(10, 0, 0), 1e-3f);
  Vec3 p2(0), v2(0);
  p2 = smooth_damp(p2, Vec3(10, 0, 0), v2, 0.2f, 1.0f / 60);
  EXPECT_GT(p2.x, 0.0f);
  EXPECT_LT(p2.x, 1.0f) << "it eases in";
}

TEST(Colour, ParseTable) {
  struct Case {
    const char* text;
    bool ok;
    Color c;
  };
  // Short forms double each digit, and a fourth digit is alpha: "#FF00" reads as FF, FF, 00, 00.
  const Case cases[] = {
      {"#FF0000", true, {1, 0, 0, 1}},
      {"#00ff00", true, {0, 1, 0, 1}},
      {"#F00", true, {1, 0, 0, 1}},
      {"#FF000080", true, {1, 0, 0, 128 / 255.f}},
      {"red", true, {1, 0, 0, 1}},
      {"White", true, {1, 1, 1, 1}},
      {"", false, {}},
      {"#", false, {}},
      {"FF0000", false, {}},       // the readers put "#" in front themselves
      {"#GG0000", false, {}},
      {"#FF00", true, {1, 1, 0, 0}},
      {"#FF00000", false, {}},
      {"#FF0000 ", false, {}},
      {"notacolour", false, {}},
  };
  for (const Case& c : cases) {
    auto got = parse_html_color(c.text);
    EXPECT_EQ(got.has_value(), c.ok) << "\"" << c.text << "\"";
    if (got && c.ok) {
      EXPECT_NEAR(got->r, c.c.r, 1e-3f) << c.text;
      EXPECT_NEAR(got->g, c.c.g, 1e-3f) << c.text;
      EXPECT_NEAR(got->b, c.c.b, 1e-3f) << c.text;
      EXPECT_NEAR(got->a, c.c.a, 1e-3f) << c.text;
    }
  }
}

TEST(Colour, FormatWritesSixUpperCaseDigitsAndRoundTrips) {
  // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
  EXPECT_EQ(to_html_rgb({1, 0.5f, 0, 1}), "FF8000");
  // Channels clamp to 0..1 first; 0.0039 * 255 = 0.99 must round to 01, where truncation would
  // give 00.
  EXPECT_EQ(to_html_rgb({2, -1, 0.0039f, 1}), "FF0001");
  for (const char* s : {"12AB9F", "000000", "FFFFFF", "2A2FFF"}) {
    auto c = parse_html_color(std::string("#") + s);
    ASSERT_TRUE(c);
    EXPECT_EQ(to_html_rgb(*c), s);
  }
}
