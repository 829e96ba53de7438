/*
 * Builds a transparent black image carrying a LevelChanger and an Animator, then gives the changer
 * the two things it works with: that animator and a loading label. The animator rests in Clear and
 * moves to FadeOut, whose closing event calls back into the changer.
 */
#include "content/arena/Fader.h"

#include "platform/anim/Animator.h"
#include "platform/ui/UiBuild.h"

namespace content::arena {

LevelChanger& make_fader(rb::Transform& canvas) {
  auto& black = rb::ui::make_image(canvas, "Fade", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, nullptr,
                                   rb::Color(0, 0, 0, 0));
  black.raycast_target = false;
  rb::GameObject& obj = black.game_object();
  auto& changer = obj.add_component<LevelChanger>();
  auto& anim = obj.add_component<rb::Animator>();
  // The fade plays while the game is paused too (the pause panel's menu
  // button leaves the match at time scale 0).
  anim.update_mode = rb::AnimatorUpdateMode::UnscaledTime;
  auto clear = std::make_shared<rb::AnimationClip>("Clear");
  clear->opacity({{0.0f, 0.0f}});
  auto fade = std::make_shared<rb::AnimationClip>("FadeOut");
  fade->opacity({{0.0f, 0.0f}, {kFadeSeconds, 1.0f}});
  // The clip can outlive this call and the changer, so the event holds a Ref and tests it before
  // calling.
  fade->add_event(kFadeSeconds, [ref = rb::Ref<LevelChanger>(&changer)] {
    if (ref) ref->OnFadeComplete();
  });
  anim.add_state("Clear", clear);
  anim.add_state("FadeOut", fade);
  anim.add_transition("Clear", "FadeOut", "FadeOut");
  anim.set_default_state("Clear");
  changer.animator = &anim;

  auto& loading = rb::ui::make_text(canvas, "Loading", {1, 0}, {-40, 40}, {300, 60}, "Loading...", 30);
  loading.alignment = rb::TextAnchor::LowerRight;
  changer.loading = &loading;
  return changer;
}

}  // namespace content::arena
