/*
 * Assembles ready-made interface elements out of game objects and components. make_rect and
 * make_stretched give bare rectangles; the image, text, button, slider and input field makers add
 * components to them, and the last three nest children inside. Those three then point the
 * controlling component at the graphics and rectangles it works on. make_canvas and the two
 * rectangle makers return the object, the others the component, whose game_object() leads back to
 * it.
 */
#include "platform/ui/UiBuild.h"

namespace rb::ui {

GameObject& make_canvas(std::string name, int sort_order, CanvasRenderMode mode, Transform* parent) {
  GameObject& o = GameObject::create(std::move(name), parent);
  auto& rt = o.add_component<RectTransform>();
  Canvas& c = o.add_component<Canvas>();
  c.render_mode = mode;
  c.sort_order = sort_order;
  // Only a world canvas is given a size here, 100 by 100 in its own plane.
  if (mode == CanvasRenderMode::WorldSpace) rt.size_delta = Vec2(100, 100);
  return o;
}

GameObject& make_rect(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& o = GameObject::create(std::move(name), &parent);
  auto& rt = o.add_component<RectTransform>();
  rt.set_anchor(anchor);
  // With pivot and anchor equal, {1, 1} holds the rectangle's own top-right corner at pos from the
  // parent's top-right, so pos {-10, -10} leaves a margin of 10.
  rt.pivot = anchor;
  rt.size_delta = size;
  rt.set_anchored_position(pos);
  return o;
}

GameObject& make_stretched(Transform& parent, std::string name, float inset) {
  GameObject& o = GameObject::create(std::move(name), &parent);
  o.add_component<RectTransform>().stretch(inset);
  return o;
}

Image& make_image(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, SpritePtr sprite,
                  Color color) {
  GameObject& o = make_rect(parent, std::move(name), anchor, pos, size);
  Image& img = o.add_component<Image>();
  img.sprite = std::move(sprite);
  img.color = color;
  return img;
}

Text& make_text(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, std::string text,
                float font_size, Color color, TextAnchor align) {
  GameObject& o = make_rect(parent, std::move(name), anchor, pos, size);
  Text& t = o.add_component<Text>();
  t.text = std::move(text);
  t.font_size = font_size;
  t.color = color;
  t.alignment = align;
  return t;
}

Button& make_button(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, std::string label,
                    SpritePtr sprite, Color color) {
  Image& img = make_image(parent, std::move(name), anchor, pos, size, std::move(sprite), color);
  GameObject& o = img.game_object();
  // An empty label leaves the button without a child, so its face is the image alone.
  if (!label.empty()) {
    GameObject& t = make_stretched(o.transform(), "Text", 4);
    Text& text = t.add_component<Text>();
    text.text = std::move(label);
    // Half the button's height, capped: a height of 50 gives 25, while 80 would give 40 and is
    // held to 34.
    text.font_size = std::min(size.y * 0.5f, 34.0f);
    text.color = Color(0.12f, 0.12f, 0.14f, 1);
  }
  Button& b = o.add_component<Button>();
  b.target_graphic = &img;
  return b;
}

Slider& make_slider(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Color fill,
                    bool with_handle) {
  GameObject& o = make_rect(parent, std::move(name), anchor, pos, size);
  GameObject& bg = make_stretched(o.transform(), "Background");
  bg.add_component<Image>().color = Color(0.2f, 0.2f, 0.22f, 0.9f);
  GameObject& area = make_stretched(o.transform(), "Fill Area");
  GameObject& f = make_stretched(area.transform(), "Fill");
  f.add_component<Image>().color = fill;
  Slider& s = o.add_component<Slider>();
  s.fill_rect = f.get_component<RectTransform>();
  // Without a handle, handle_rect and target_graphic stay as the new slider had them.
  if (with_handle) {
    GameObject& handle_area = make_stretched(o.transform(), "Handle Slide Area");
    GameObject& h = GameObject::create("Handle", &handle_area.transform());
    auto& hr = h.add_component<RectTransform>();
    // The anchors span the height at the value's x; the handle sticks out a little.
    hr.size_delta = Vec2(size.y * 0.8f, size.y * 0.4f);
    h.add_component<Image>().color = Color::white();
    s.handle_rect = &hr;
    s.target_graphic = h.get_component<Image>();
  }
  // Applies the slider's current value again now that its rectangles are attached, since they were
  // not yet set when the component was added.
  s.set_value_without_notify(s.value());
  return s;
}

InputField& make_input_field(Transform& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size,
                             std::string placeholder, float font_size) {
  Image& img = make_image(parent, std::move(name), anchor, pos, size, nullptr, Color(1, 1, 1, 0.95f));
  GameObject& o = img.game_object();
  // The hint and the typed text share inset, font size, alignment and no wrapping, so one starts
  // exactly where the other does.
  GameObject& hint = make_stretched(o.transform(), "Placeholder", 10);
  Text& h = hint.add_component<Text>();
  h.text = std::move(placeholder);
  h.font_size = font_size;
  h.color = Color(0.45f, 0.45f, 0.5f, 1);
  h.alignment = TextAnchor::MiddleLeft;
  h.wrap = false;
  GameObject& label = make_stretched(o.transform(), "Text", 10);
  Text& t = label.add_component<Text>();
  t.font_size = font_size;
  t.color = Color(0.1f, 0.1f, 0.12f, 1);
  t.alignment = TextAnchor::MiddleLeft;
  t.rich_text = false;  // what a player types is shown as typed
  t.wrap = false;
  InputField& f = o.add_component<InputField>();
  f.text_component = &t;
  f.placeholder = &h;
  f.target_graphic = &img;
  return f;
}

}  // namespace rb::ui
