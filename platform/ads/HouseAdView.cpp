#include "platform/ads/HouseAdView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScreen.h"

namespace rb {

namespace {

std::string seconds_text(float left) {
  const int s = static_cast<int>(std::ceil(std::max(left, 0.0f)));
  return "closes in " + std::to_string(s);
}

void use_panel(Image& img, const SpritePtr& panel) {
  if (!panel) return;
  img.sprite = panel;
  img.type = ImageType::Sliced;
}

}  // namespace

HouseAdView& HouseAdView::open(const HouseAdCreative& c, float show_seconds,
                               std::function<void(const std::string&)> on_closed) {
  GameObject& root = ui::make_canvas("HouseAdvert", kSortOrder);
  HouseAdView& view = root.add_component<HouseAdView>();
  view.on_closed_ = std::move(on_closed);
  view.left_ = show_seconds;

  // The backdrop takes every pointer press, so nothing under the advert is
  // pressed through it.
  Transform& t = root.transform();
  auto& back = ui::make_stretched(t, "Backdrop");
  back.add_component<Image>().color = c.background;

  // Words on the right of the picture, or in the middle without one; the
  // title has room for two lines. A narrow (portrait) screen stacks them,
  // picture on top, words as wide as the screen allows.
  const bool picture = c.picture != nullptr;
  const float words_x = picture ? 200.0f : 0.0f;
  const float words_w = picture ? 660.0f : 900.0f;
  // Each piece keeps the wide placement it was made with, and where it goes
  // when stacked (a height of 0 keeps its size there).
  const auto piece = [&view](Component& made, Vec2 stacked_at, float stacked_height) {
    RectTransform* r = made.get_component<RectTransform>();
    view.pieces_.push_back({r, r->anchored_position(), r->size_delta, stacked_at, stacked_height});
  };
  const float top = picture ? 170.0f : 0.0f;  // the words move down by the picture's room
  if (picture) {
    auto& img = ui::make_image(t, "Picture", {0.5f, 0.5f}, {-340, 0}, {320, 320}, c.picture);
    img.preserve_aspect = true;
    piece(img, {0, 270}, 280);
  }
  auto& title = ui::make_text(t, "Title", {0.5f, 0.5f}, {words_x, 150}, {words_w, 170}, c.title, 66, c.accent);
  title.font_style = FontStyle::Bold;
  title.shadow_color = Color(0, 0, 0, 0.5f);
  piece(title, {0, 150 - top}, 170);
  auto& body = ui::make_text(t, "Body", {0.5f, 0.5f}, {words_x, -10}, {words_w, 110}, c.body, 32,
                             Color(1, 1, 1, 0.88f));
  piece(body, {0, -30 - top}, 150);
  if (!c.action.empty()) {
    auto& badge = ui::make_image(t, "Action", {0.5f, 0.5f}, {words_x, -150}, {380, 92}, nullptr, c.accent);
    use_panel(badge, c.panel);
    badge.raycast_target = false;
    auto& label = ui::make_text(badge.transform(), "Text", {0.5f, 0.5f}, {0, 0}, {360, 80}, c.action, 40,
                                Color(0.1f, 0.1f, 0.12f, 1));
    label.font_style = FontStyle::Bold;
    if (c.act) {
      // The badge says what to do, so it does it: the advert closes first.
      badge.raycast_target = true;
      auto& press = badge.game_object().add_component<Button>();
      press.target_graphic = &badge;
      const Ref<HouseAdView> self(&view);
      press.on_click.add_listener([self, act = c.act] {
        if (!self || self->done_) return;
        self->close("action");
        act();
      });
    }
    piece(badge, {0, -190 - top}, 0);
  }
  ui::make_text(t, "Tag", {0, 1}, {30, -26}, {240, 44}, "ADVERT", 24, Color(1, 1, 1, 0.55f), TextAnchor::MiddleLeft);
  view.countdown_ = &ui::make_text(t, "Countdown", {1, 1}, {-250, -30}, {240, 60}, seconds_text(show_seconds), 26,
                                   Color(1, 1, 1, 0.65f), TextAnchor::MiddleRight);

  auto& close = ui::make_button(t, "Close", {1, 1}, {-30, -24}, {190, 72}, "CLOSE", nullptr, Color(0.92f, 0.92f, 0.95f));
  use_panel(*close.get_component<Image>(), c.panel);
  const Ref<HouseAdView> ref(&view);
  close.on_click.add_listener([ref] {
    if (ref) ref->close("button");
  });

  // Keys and pads reach the close button (Escape and B press it) and
  // nothing under the advert while it is up.
  UiScreen& screen = root.add_component<UiScreen>();
  screen.screen_name = "advert";
  screen.priority = kSortOrder;
  screen.back_button = &close;
  screen.first_selected = &close;
  if (const Canvas* canvas = root.get_component<Canvas>()) view.lay_out(canvas->canvas_rect().width);
  return view;
}

void HouseAdView::lay_out(float canvas_width) {
  laid_out_for_ = canvas_width;
  // The wide layout spans about 1040 units with its picture.
  constexpr float kWideLayout = 1100, kSideMargin = 40;
  stacked_ = canvas_width < kWideLayout;
  const float fitted = std::max(canvas_width - 2 * kSideMargin, 200.0f);
  for (Piece& p : pieces_) {
    if (!p.rect) continue;
    if (!stacked_) {
      p.rect->set_anchored_position(p.beside_at);
      p.rect->size_delta = p.beside_size;
    } else {
      p.rect->set_anchored_position(p.stacked_at);
      // Fixed-size pieces (the badge) keep their size; words take the width.
      if (p.stacked_height > 0) p.rect->size_delta = {std::min(fitted, std::max(p.beside_size.x, p.stacked_height)),
                                                      p.stacked_height};
      else p.rect->size_delta = p.beside_size;
    }
  }
}

void HouseAdView::on_frame() {
  if (done_) return;
  if (const Canvas* canvas = get_component<Canvas>(); canvas && canvas->canvas_rect().width != laid_out_for_)
    lay_out(canvas->canvas_rect().width);
  left_ -= Time::unscaled_delta_time();
  if (left_ <= 0) {
    close("timeout");
    return;
  }
  if (countdown_) countdown_->text = seconds_text(left_);
}

void HouseAdView::close(const std::string& how) { finish(how, true); }

void HouseAdView::finish(const std::string& how, bool take_down) {
  if (done_) return;
  done_ = true;
  if (take_down) destroy(game_object());
  auto call = std::move(on_closed_);
  on_closed_ = nullptr;
  if (call) call(how);
}

void HouseAdView::dismiss() {
  if (done_) return;
  done_ = true;
  on_closed_ = nullptr;
  destroy(game_object());
}

void HouseAdView::on_destroyed() {
  // Taken away with its scene while still up: the player no longer sees it.
  finish("gone", false);
}

}  // namespace rb
