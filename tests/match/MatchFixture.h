#pragma once
// A duel scene with just what the round loop touches: the camera rig, the
// match controller with its texts and canvases, the touch panel, two tank
// records and spawn points. Tanks are plain boxes unless a test gives a
// template, so the loop can be stepped without driving or firing.
#include <memory>
#include <nlohmann/json.hpp>

#include "common/CameraShake.h"
#include "common/PlayerColors.h"
#include "controls/mobile_controller.h"
#include "match/CameraControl.h"
#include "match/GameManager.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineFixture.h"

namespace rbtest {

inline rb::Template box_tank() {
  return rb::Template("BoxTank", [](rb::GameObject& root) {
    auto& body = rb::GameObject::create("Body", &root.transform());
    body.add_component<rb::MeshRenderer>(rb::Mesh::box(rb::Vec3(1)));
    auto& bar = rb::ui::make_canvas("HealthCanvas", 0, rb::CanvasRenderMode::WorldSpace, &root.transform());
    (void)bar;
  });
}

class MatchTest : public EngineTest {
 protected:
  Complete::GameManager* gm = nullptr;
  Complete::CameraControl* rig = nullptr;
  CameraShake* shake = nullptr;
  rb::Camera* cam = nullptr;
  mobile_controller* mc = nullptr;
  rb::GameObject* tanks_points[2] = {};
  // Set before build(): the single-player rules, and how many tank records
  // the scene lists (records after the first share player 2's spawn point).
  bool single_player = false;
  int records = 2;

  void SetUp() override {
    EngineTest::SetUp();
    rb::EventLog::capture(true);
  }
  void TearDown() override {
    rb::EventLog::capture(false);
    EngineTest::TearDown();
  }

  // Builds the scene and runs its first frame; the match starts when
  // `start` is set (as the scene's loader would).
  void build(rb::Template tank = box_tank(), bool start = true) {
    {
      rb::BuildScope scope;
      auto& rig_obj = rb::GameObject::create("CameraRig");
      rig_obj.transform().set_position(rb::Vec3(0, 40, 0));
      rig_obj.transform().set_euler_angles(rb::Vec3(90, 90, 0));
      rig = &rig_obj.add_component<Complete::CameraControl>();
      auto& cam_obj = rb::GameObject::create("Main Camera", &rig_obj.transform());
      cam_obj.set_tag("MainCamera");
      cam = &cam_obj.add_component<rb::Camera>();
      shake = &cam_obj.add_component<CameraShake>();
      rig->shake = shake;

      auto& hud = rb::ui::make_canvas("HUD");
      auto& panel = rb::ui::make_rect(hud.transform(), "Controls", {0.5f, 0.5f}, {0, 0}, {1280, 720});
      mc = &panel.add_component<mobile_controller>();
      mc->control_panel = &panel;

      auto& obj = rb::GameObject::create("GameManager");
      gm = &obj.add_component<Complete::GameManager>();
      gm->AI = single_player;
      gm->m_CameraControl = rig;
      gm->win_m_MessageText = &rb::ui::make_text(hud.transform(), "Message", {0.5f, 0.5f}, {0, 0}, {600, 100}, "");
      gm->winner_m_MessageText = &rb::ui::make_text(hud.transform(), "Message2", {0.5f, 0.5f}, {0, -80}, {600, 80}, "");
      gm->p1_score = &rb::ui::make_text(hud.transform(), "P1Score", {0, 1}, {40, -40}, {80, 60}, "0");
      gm->p2_score = &rb::ui::make_text(hud.transform(), "P2Score", {1, 1}, {-40, -40}, {80, 60}, "0");
      gm->round_canvas = &rb::ui::make_rect(hud.transform(), "RoundBanner", {0.5f, 0.5f}, {0, 0}, {600, 120});
      gm->draw_text = &rb::ui::make_rect(hud.transform(), "Draw", {0.5f, 0.5f}, {0, 0}, {600, 120});
      gm->winner_canvas = &rb::ui::make_rect(hud.transform(), "Winner", {0.5f, 0.5f}, {0, 0}, {1280, 720});
      gm->mobile_winner_canvas_text =
          &rb::ui::make_text(hud.transform(), "WinnerText", {0.5f, 0.5f}, {0, 200}, {600, 100}, "");
      auto& label = rb::ui::make_canvas("Victory", 0, rb::CanvasRenderMode::WorldSpace);
      gm->victory_canvas = &label;
      auto& model = rb::GameObject::create("WinnerModel");
      model.add_component<rb::MeshRenderer>(rb::Mesh::box(rb::Vec3(1)));
      gm->mobile_win_player_color = &model;

      for (int side = 0; side < 2; ++side) {
        auto& p = rb::GameObject::create(side == 0 ? "P1Spawn" : "P2Spawn");
        p.transform().set_position(rb::Vec3(side == 0 ? -3.0f : 3.0f, 0, side == 0 ? -12.0f : 12.0f));
        (side == 0 ? gm->p1_spawn_position : gm->p2_spawn_position).emplace_back(&p.transform());
        tanks_points[side] = &p;
      }
      for (int i = 0; i < records; ++i) {
        auto rec = std::make_shared<Complete::TankManager>();
        rec->tank_prefab = tank;
        gm->m_Tanks.push_back(rec);
      }
    }
    step();
    if (start) gm->start_spawn();
  }

  rb::GameObject& tank(int i) { return *gm->m_Tanks[i]->m_Instance; }
  std::string message() const { return gm->win_m_MessageText->text; }
  static bool shown(const rb::Ref<rb::GameObject>& o) { return o && o->active_in_hierarchy(); }

  // Steps until the round loop has reached the playing phase.
  void play_round() { step_seconds(gm->m_StartDelay + 0.05); }

  std::vector<nlohmann::json> events(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (auto& e : rb::EventLog::captured())
      if (e["event"] == name) out.push_back(e);
    return out;
  }
};

}  // namespace rbtest
