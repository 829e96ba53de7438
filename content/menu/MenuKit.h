#pragma once
// The menu's look and feel in one place: wide panel buttons that grow and
// click under the pointer, round icon buttons that share one click sound,
// the pointer picture over both, headings and labels.
#include <string>

#include "content/icons/Icons.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class click_sounds;

namespace content::menu {

inline const rb::Color kAccent{0.95f, 0.62f, 0.18f, 1};   // the main actions
inline const rb::Color kQuiet{0.24f, 0.29f, 0.38f, 0.96f};  // everything else
inline const rb::Color kInk{1, 1, 1, 1};

struct MenuKit {
  rb::Ref<click_sounds> clicks;  // the icon buttons' shared click
};

// A panel button with a bold label; grows under the pointer and clicks.
rb::Button& menu_button(MenuKit& kit, rb::Transform& parent, std::string name, rb::Vec2 anchor, rb::Vec2 pos,
                        rb::Vec2 size, std::string label, rb::Color color = kQuiet);
// A round icon button; clicks through the kit's shared sound.
rb::Button& icon_button(MenuKit& kit, rb::Transform& parent, std::string name, rb::Vec2 anchor, rb::Vec2 pos,
                        icons::Icon icon, float size = 96);
rb::Text& heading(rb::Transform& parent, std::string text, float y_from_top = 70);
rb::Text& label(rb::Transform& parent, std::string name, rb::Vec2 anchor, rb::Vec2 pos, rb::Vec2 size, std::string text,
                float font_size = 28);

}  // namespace content::menu
