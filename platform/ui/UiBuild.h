#pragma once
// Short hands for building interfaces in code. Each makes an object with a
// RectTransform (and the named component) under `parent`, anchored at
// `anchor` with its pivot there too, at `pos` from the anchor, `size` big.
//
//   auto& root = rb::ui::make_canvas("HUD");
//   auto& b = rb::ui::make_button(root.transform(), "Play", {0.5f, 0.5f}, {0, 0}, {240, 80});
//   b.on_click.add_listener([] { ... });
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rb::ui {

GameObject& make_canvas(std::string name, int sort_order = 0,
                        CanvasRenderMode mode = CanvasRenderMode::ScreenSpace, Transform* parent = nullptr);
GameObject& make_rect(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size);
// Fills the parent, inset on every side.
GameObject& make_stretched(Transform& parent, std::string name, float inset = 0);
Image& make_image(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size,
                  SpritePtr sprite = nullptr, Color color = Color::white());
Text& make_text(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size,
                std::string text, float font_size = 28, Color color = Color::white(),
                TextAnchor align = TextAnchor::MiddleCenter);
// An image with a button and, when `label` is not empty, a child "Text".
Button& make_button(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size,
                    std::string label = {}, SpritePtr sprite = nullptr, Color color = Color::white());
// Background, a "Fill Area/Fill" image in `fill` colour and a handle knob.
Slider& make_slider(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size,
                    Color fill = Color::green(), bool with_handle = true);
InputField& make_input_field(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size,
                             std::string placeholder, float font_size = 26);

}  // namespace rb::ui
