/*
 * Builds a centred row of buttons that drive a replay through replay_controls and keeps their look
 * in step with Replays::speed(). A click on a speed or on pause changes the speed first and then
 * calls refresh(), which reads it back instead of keeping a copy; running frames call refresh() as
 * well. Paused is simply speed 0, so one number decides the lit button, the pause picture and
 * whether step answers.
 */
#include "content/scenes/ReplayBar.h"

#include <string>

#include "content/icons/Icons.h"
#include "match/ReplayControls.h"
#include "match/Replays.h"
#include "platform/ui/UiBuild.h"

namespace content::scenes {

namespace {

namespace controls = Complete::replay_controls;

const rb::Color kFace(0.24f, 0.29f, 0.38f, 0.92f);  // as the menus' quiet buttons
const rb::Color kLit(0.95f, 0.62f, 0.18f, 1);       // the speed it plays at
constexpr float kSize = 96, kHeight = 84, kGap = 12;
constexpr int kButtons = 6;

rb::Button& bar_button(rb::Transform& row, const std::string& name, int slot, const std::string& label,
                       rb::SpritePtr icon, rb::Image** picture_out = nullptr) {
  // Slots count from 0 and spread evenly about the row's middle: slot 0 lands at -2.5 * 108 = -270
  // and slot 5 at 270. kButtons must match the number of buttons made, or the row sits off centre.
  const float x = (static_cast<float>(slot) - (kButtons - 1) / 2.0f) * (kSize + kGap);
  auto& b = rb::ui::make_button(row, name, {0.5f, 0.5f}, {x, 0}, {kSize, kHeight}, label, nullptr, kFace);
  icons::use_panel(*b.get_component<rb::Image>());
  // Keys have their own shortcuts here; the arrows must not walk these.
  b.focusable = false;
  if (icon) {
    auto& picture = rb::ui::make_image(b.transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {56, 56}, std::move(icon));
    // The picture lies over the button's face and must let the press through to it.
    picture.raycast_target = false;
    if (picture_out) *picture_out = &picture;
  }
  if (auto* text = b.game_object().get_component_in_children<rb::Text>()) {
    text->font_size = 34;
    text->color = rb::Color::white();
  }
  return b;
}

}  // namespace

rb::Ref<ReplayBar> ReplayBar::shown;

void ReplayBar::refresh_shown() {
  if (ReplayBar* bar = shown.get()) bar->refresh();
}

void ReplayBar::refresh() {
  const int speed = Complete::Replays::speed();
  // At speed 0 no entry matches, so every speed button goes quiet while paused.
  for (const Speed& s : speeds)
    if (rb::Button* b = s.button.get()) b->get_component<rb::Image>()->color = s.speed == speed ? kLit : kFace;
  if (rb::Image* icon = pause_picture.get()) icon->sprite = speed == 0 ? play_icon : pause_icon;
  if (rb::Button* b = step.get()) b->interactable = speed == 0;
  auto* rt = get_component<rb::RectTransform>();
  // Without a winner screen the row stays at its resting height. The position is written only when
  // it differs, as this runs every frame.
  const float y = winner_screen && winner_screen->active_in_hierarchy() ? lifted_y : resting_y;
  if (rt && rt->anchored_position().y != y) rt->set_anchored_position({0, y});
}

ReplayBar& make_replay_bar(rb::Transform& canvas, rb::GameObject* winner_screen, rb::GameObject* match_pause) {
  const float width = kButtons * kSize + (kButtons - 1) * kGap;
  rb::GameObject& row = rb::ui::make_rect(canvas, "ReplayBar", {0.5f, 0}, {0, 24}, {width, kHeight});
  auto& bar = row.add_component<ReplayBar>();
  bar.winner_screen = winner_screen;
  bar.pause_icon = icons::get(icons::Icon::Pause);
  bar.play_icon = icons::get(icons::Icon::Play);
  rb::Transform& t = row.transform();
  // The listeners hold this Ref and test it, because toggle also goes on the match's pause button,
  // which is not part of the row.
  const rb::Ref<ReplayBar> self(&bar);
  int slot = 0;
  for (int speed : {1, 2, 4}) {
    rb::Button& b = bar_button(t, "Replay" + std::to_string(speed) + "X", slot++, std::to_string(speed) + "X", nullptr);
    b.on_click.add_listener([self, speed] {
      controls::play_at(speed);
      if (self) self->refresh();
    });
    bar.speeds.push_back({speed, &b});
  }
  rb::Image* picture = nullptr;
  bar.pause = &bar_button(t, "ReplayPause", slot++, "", bar.pause_icon, &picture);
  bar.pause_picture = picture;
  auto toggle = [self] {
    controls::toggle_pause();
    if (self) self->refresh();
  };
  bar.pause->on_click.add_listener(toggle);
  // Both pause buttons share one toggle, so either can undo the other's pause; a null object or
  // one without a Button is passed over.
  if (rb::Button* b = match_pause ? match_pause->get_component<rb::Button>() : nullptr) b->on_click.add_listener(toggle);
  bar.step = &bar_button(t, "ReplayStep", slot++, "", icons::get(icons::Icon::ArrowRight));
  bar.step->on_click.add_listener([] { controls::step(); });
  bar.leave = &bar_button(t, "ReplayLeave", slot++, "", icons::get(icons::Icon::Back));
  bar.leave->on_click.add_listener([] { controls::leave(); });
  bar.refresh();
  return bar;
}

}  // namespace content::scenes
