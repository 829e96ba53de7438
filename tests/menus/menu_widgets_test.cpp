#include <gtest/gtest.h>

#include <cmath>

#include "menus/FPSDisplay.h"
#include "menus/PreviewTank.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class PreviewTankTest : public rbtest::EngineTest {
 protected:
  PreviewTank* turn = nullptr;
  rb::GameObject* model = nullptr;
  std::vector<rb::GameObject*> guns;

  void SetUp() override {
    EngineTest::SetUp();
    model = &rb::GameObject::create("Tank");
    for (const char* n : {"Normal", "Big", "Laser"}) guns.push_back(&rb::GameObject::create(n, &model->transform()));
    // Wired while hidden, as on its page: showing it shows the first gun.
    auto& area = rb::GameObject::create("Drag Area");
    area.set_active(false);
    turn = &area.add_component<PreviewTank>();
    turn->model = &model->transform();
    for (rb::GameObject* g : guns) turn->guns.push_back(rb::Ref<rb::GameObject>(g));
    turn->idle_degrees_per_second = 0;  // only drags turn it here
    area.set_active(true);
    step();
  }
  int shown() const {
    int index = -1, count = 0;
    for (size_t i = 0; i < guns.size(); ++i)
      if (guns[i]->active_self()) index = static_cast<int>(i), ++count;
    return count == 1 ? index : -1;
  }
  void send(rb::PointerEventKind k, float dx = 0, bool dragging = false) {
    rb::PointerEventData d;
    d.delta = rb::Vec2(dx, 0);
    d.dragging = dragging;
    turn->on_pointer_event(k, d);
  }
};

// A drag turns the model by its sideways movement; a tap shows the next
// gun, a drag ending in a release does not; left alone, the guns take turns.
TEST_F(PreviewTankTest, DragTurnsTapAndTimeChangeTheGun) {
  EXPECT_EQ(shown(), 0);
  const float yaw_before = model->transform().local_euler_angles().y;
  send(rb::PointerEventKind::Down);
  send(rb::PointerEventKind::BeginDrag);
  send(rb::PointerEventKind::Drag, -40, true);
  send(rb::PointerEventKind::Up, 0, true);
  send(rb::PointerEventKind::Click, 0, true);
  const float turned = std::fmod(model->transform().local_euler_angles().y - yaw_before + 360.0f, 360.0f);
  EXPECT_NEAR(turned, 40 * turn->degrees_per_pixel, 0.01f);
  EXPECT_EQ(shown(), 0);

  send(rb::PointerEventKind::Click);
  EXPECT_EQ(shown(), 1);
  step_seconds(turn->gun_seconds + 0.05);
  EXPECT_EQ(shown(), 2);
  step_seconds(turn->gun_seconds);
  EXPECT_EQ(shown(), 0);  // round again
}

// The read-out settles on the frame time and its rate.
TEST(FpsDisplay, ShowsTheSmoothedFrameTime) {
  rb::Engine::reset();
  auto& o = rb::GameObject::create("Fps");
  auto& text = o.add_component<rb::Text>();
  o.add_component<FPSDisplay>().write = &text;
  for (int i = 0; i < 300; ++i) rb::Engine::run_frame(1.0 / 60);
  EXPECT_EQ(text.text, "16.7 ms (60 fps)");
  for (int i = 0; i < 300; ++i) rb::Engine::run_frame(1.0 / 30);
  EXPECT_EQ(text.text, "33.3 ms (30 fps)");
  rb::Engine::reset();
}

}  // namespace
