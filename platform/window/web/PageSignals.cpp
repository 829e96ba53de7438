// What the browser page tells the game about itself, as the events a window
// would send: the page's Back (its history entry was left) and the page
// being away from the player (the "turn your phone" prompt covers it), and
// the screen's safe-area insets. Called from the page's script as
// Module._rb_page_back(), Module._rb_page_away(0 or 1) and
// Module._rb_page_safe_area(left, top, right, bottom) (canvas pixels).
#include <SDL.h>
#include <emscripten.h>

#include "platform/input/Input.h"

namespace {

void push(const SDL_Event& e) {
  SDL_Event copy = e;
  SDL_PushEvent(&copy);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void rb_page_back() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  e.key.keysym.sym = SDLK_AC_BACK;
  push(e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  push(e);
}

EMSCRIPTEN_KEEPALIVE void rb_page_away(int away) {
  SDL_Event e{};  // the game has one window
  e.type = SDL_WINDOWEVENT;
  e.window.event = away ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
  push(e);
}

EMSCRIPTEN_KEEPALIVE void rb_page_safe_area(float left, float top, float right, float bottom) {
  rb::Input::set_safe_insets({left, top, right, bottom});
}

}  // extern "C"
