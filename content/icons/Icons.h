#pragma once
// Every icon and interface sprite of the game, drawn in code (anti-aliased
// shapes on a transparent square) and looked up by id:
//   image.sprite = content::icons::get(content::icons::Icon::Pause);
// The bonus display looks its icons up by weapon kind: get(of(kind)).
#include <memory>
#include <string_view>

#include "common/WeaponKinds.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace rb {
class Image;
}

namespace content::icons {

enum class Icon {
  // The weapon kinds' symbols, in the order of their rows' icon column
  // (common/WeaponKinds.h), then the speed bonus's.
  Normal, Shrapnel, Guided, Laser, Big, Ice, Drunk, Speed,
  Heart, Pause, SoundOn, SoundOff, NightOn, NightOff,
  ArrowLeft, ArrowRight, Play, Back, Settings,
  JoystickPad, JoystickKnob, FireButton,
  // A white rounded rectangle sliced nine ways, for panels and buttons of
  // any size (tinted by the image's colour).
  Panel,
  // The menu's pointer over buttons: an arrow whose tip is the hot spot,
  // at the picture's top-left corner.
  Pointer,
  Count
};

inline constexpr int kIconCount = static_cast<int>(Icon::Count);
inline constexpr int kDefaultSize = 128;  // pixels; the pad is drawn at twice this
inline constexpr int kPanelSize = 64;      // the sliced panel's picture
inline constexpr float kPanelBorder = 22;  // its slice borders, pixels (= canvas units)
inline constexpr int kPointerSize = 48;    // the pointer picture, drawn at screen pixels

std::string_view name(Icon icon);  // "normal", "sound_on", "joystick_pad", ...

// Draws one icon at `size` x `size` pixels (a new texture every call).
std::shared_ptr<rb::Texture> draw(Icon icon, int size = kDefaultSize);
// Asks for every icon (tools and tests). All icons share one atlas
// texture, so that images showing icons batch into few draw calls.
void make_all();
// The icon's sprite (a rectangle of the atlas). The icon is painted on
// first use: when the atlas's pixels are first needed (its first upload),
// or at once when they already exist. Headless runs paint none.
rb::SpritePtr get(Icon icon);
const std::shared_ptr<rb::Texture>& atlas();
// The icon (the bonus display's symbol) of a weapon kind, as its row says.
constexpr Icon of(Complete::WeaponKind kind) { return static_cast<Icon>(static_cast<int>(Complete::weapon_row(kind).icon)); }
static_assert(static_cast<int>(Icon::Drunk) == static_cast<int>(Complete::WeaponIcon::Drunk),
              "the weapon symbols come first, in the order of the icon column");
// Gives an image (a panel, a button's background) the rounded panel
// picture, stretched by its nine slices.
void use_panel(rb::Image& image);
// Forgets the made icons (tests).
void clear();

}  // namespace content::icons
