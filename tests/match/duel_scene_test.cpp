// The real "2Player" scene, loaded in-process with the real tank and arena:
// its wiring, the camera's framing and the match from a draw to a winner and
// a restart.
#include "common/CameraShake.h"
#include "content/Content.h"
#include "content/arena/ArenaCatalog.h"
#include "content/scenes/CameraRig.h"
#include "controls/Joystick.h"
#include "controls/mobile_controller.h"
#include "match/CameraControl.h"
#include "match/DuelScene.h"
#include "match/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "tank/TankShooting.h"

namespace {

using Complete::GameManager;
using rbtest::DuelSceneTest;

TEST_F(DuelSceneTest, EveryPieceTheMatchUsesIsInTheScene) {
  EXPECT_FALSE(gm->AI);
  EXPECT_TRUE(gm->m_CameraControl && gm->win_m_MessageText && gm->winner_m_MessageText);
  EXPECT_TRUE(gm->p1_score && gm->p2_score && gm->round_canvas && gm->draw_text);
  EXPECT_TRUE(gm->victory_canvas && gm->winner_canvas && gm->mobile_win_player_color);
  EXPECT_TRUE(gm->mobile_winner_canvas_text && gm->winner_down && gm->winner_up && gm->load);
  EXPECT_TRUE(gm->winner_sounds && gm->score_sound);
  EXPECT_TRUE(gm->final_camera_anim) << "the main camera carries the end-of-duel animator";
  EXPECT_FALSE(gm->final_camera_anim->enabled());
  EXPECT_TRUE(CameraShake::instance);
  EXPECT_EQ(gm->m_CameraControl->shake.get(), CameraShake::instance.get());

  ASSERT_EQ(gm->m_Tanks.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(tank(i).active_self());
    EXPECT_TRUE(gm->m_Tanks[i]->m_Shooting);
    EXPECT_TRUE(gm->m_Tanks[i]->m_Movement);
  }
  EXPECT_EQ(GameManager::p1.get(), gm->m_Tanks[0]->m_Shooting.get());
  EXPECT_EQ(GameManager::p2.get(), gm->m_Tanks[1]->m_Shooting.get());
  ASSERT_TRUE(mobile_controller::mc);
  for (int p : {1, 2}) {
    EXPECT_TRUE(mobile_controller::mc->of_player(p).joy);
    EXPECT_TRUE(mobile_controller::mc->of_player(p).fire_bt);
  }
  EXPECT_TRUE(arena_loaded()) << "the arena loads on top of the match";
  EXPECT_EQ(gm->win_m_MessageText->text, "WAVE 1");
}

// Looking straight down: world -x is screen up, +z screen right, and player
// 1 starts on the left half.
TEST_F(DuelSceneTest, CameraLooksDownWithPlayerOneOnTheLeft) {
  rb::Camera* cam = rb::Camera::main();
  ASSERT_TRUE(cam);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_FLOAT_EQ(cam->orthographic_size, content::scenes::kOrthographicSize);
  const rb::Vec3 c = cam->world_to_screen_point(rb::Vec3(0));
  const rb::Vec3 up = cam->world_to_screen_point(rb::Vec3(-5, 0, 0));
  const rb::Vec3 right = cam->world_to_screen_point(rb::Vec3(0, 0, 5));
  EXPECT_LT(up.y, c.y - 10);  // pixels from the top
  EXPECT_NEAR(up.x, c.x, 1e-2f);
  EXPECT_GT(right.x, c.x + 10);
  EXPECT_NEAR(right.y, c.y, 1e-2f);
  EXPECT_LT(cam->world_to_screen_point(tank(0).transform().position()).x, c.x);
  EXPECT_GT(cam->world_to_screen_point(tank(1).transform().position()).x, c.x);
}

// Models that ride on the camera (the winner screen's tank, the power-up
// icons by the scores) belong to the screen: a sun shadow of one would fall
// on the arena far below, with nothing there to cast it.
TEST_F(DuelSceneTest, ModelsOnTheCameraCastNoShadow) {
  rb::Camera* cam = rb::Camera::main();
  ASSERT_TRUE(cam);
  const auto models = cam->game_object().get_components_in_children<rb::MeshRenderer>(true);
  ASSERT_FALSE(models.empty());
  for (const rb::MeshRenderer* r : models) EXPECT_FALSE(r->cast_shadows) << r->game_object().name();
}

// A draw brings a new arena that puts both tanks back; the next round with a
// survivor ends the match, and holding Space on the winner screen starts the
// scene again. The winner screen's model is out of sight until then.
TEST_F(DuelSceneTest, DrawThenWinnerThenRestart) {
  rb::Camera* cam = rb::Camera::main();
  rb::Transform& model = gm->mobile_win_player_color->transform();
  EXPECT_LT(cam->world_to_screen_point(model.position()).z, 0) << "the model waits behind the camera";

  step_seconds(3.1);
  tank(0).set_active(false);
  tank(1).set_active(false);
  step();
  EXPECT_EQ(gm->win_m_MessageText->text, "DRAW!");
  step_seconds(3.2);
  EXPECT_EQ(gm->m_RoundNumber, 2);
  EXPECT_EQ(gm->win_m_MessageText->text, "WAVE 2");
  EXPECT_TRUE(tank(0).active_self()) << "the new arena re-placed and re-activated the tanks";
  EXPECT_TRUE(tank(1).active_self());
  EXPECT_LE(tank(0).transform().position().z, 0);
  EXPECT_GT(tank(1).transform().position().z, 0);

  step_seconds(3.1);
  // Space is player 2's fire key: here it only fires.
  rb::Input::key_event(rb::KeyCode::Space, true);
  step();
  rb::Input::key_event(rb::KeyCode::Space, false);
  step();
  tank(1).set_active(false);
  step();
  ASSERT_TRUE(gm->end_game);
  EXPECT_EQ(gm->mobile_winner_canvas_text->text, "PLAYER 1 WINS!");
  step_seconds(3.6);
  ASSERT_TRUE(shown(gm->winner_canvas));
  EXPECT_FALSE(cam->orthographic);
  const rb::Vec3 seen = cam->world_to_screen_point(model.position());
  EXPECT_GT(seen.z, 0) << "the model stands in front of the camera";
  EXPECT_NEAR(seen.x, 640, 40);
  EXPECT_NEAR(seen.y, 360, 120);

  // Closing slides the halves away and puts the model out of sight again;
  // the screen still answers to Space.
  gm->winner_close();
  step_seconds(0.6);
  EXPECT_TRUE(gm->winner_up->is_playing("winner_up_close"));
  EXPECT_TRUE(gm->winner_down->is_playing("winner_down_close"));
  EXPECT_LT(cam->world_to_screen_point(model.position()).z, 0);

  auto duel_loads = [&] {
    int n = 0;
    for (auto& e : events("scene_loaded")) n += e["name"] == "2Player";
    return n;
  };
  const int loads = duel_loads();
  rb::Input::key_event(rb::KeyCode::Space, true);
  step_seconds(1.0);
  rb::Input::key_event(rb::KeyCode::Space, false);
  step(2);
  ASSERT_TRUE(GameManager::manager);
  EXPECT_EQ(duel_loads(), loads + 1) << "the scene was loaded again";
  EXPECT_EQ(GameManager::manager->m_RoundNumber, 1);
  EXPECT_EQ(events("round_start").back()["round"], 1);
}

}  // namespace
