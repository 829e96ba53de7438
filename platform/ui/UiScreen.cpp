#include "platform/ui/UiScreen.h"

#include <algorithm>
#include <cmath>


#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace rb {

namespace {

std::vector<UiScreen*>& enabled_screens() {
  static auto* v = new std::vector<UiScreen*>();  // lives as long as the program
  return *v;
}
long g_next_order = 0;

// The nearest screen from `o` upwards.
const UiScreen* screen_of(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (const UiScreen* s = t->game_object().get_component<UiScreen>()) return s;
  return nullptr;
}

// A panel inside a page that is going away goes with it.
bool leaving_above(const UiScreen& screen) {
  for (const Transform* t = screen.transform().parent(); t; t = t->parent())
    if (const UiScreen* s = t->game_object().get_component<UiScreen>(); s && s->leaving()) return true;
  return false;
}

bool visible(const Selectable& s) {
  for (const CanvasGroup* g : s.groups_above())
    if (g->enabled() && g->alpha <= 0.01f) return false;
  const UiRect r = window_rect(s.game_object());
  return r.width > 0.5f && r.height > 0.5f;
}

// Keys and pads may move to `s` on `screen`: the one rule both the screen's
// list and a check of a single element follow.
bool takes_focus(const UiScreen& screen, const Selectable& s) {
  if (!s.enabled() || !s.focusable || !s.is_interactable()) return false;
  return screen_of(s.game_object()) == &screen && visible(s);
}

}  // namespace

std::string shown_name(const GameObject& element) {
  // A field's texts are what was typed or its hint, not a name.
  if (element.get_component<InputField>()) return element.name();
  for (Text* t : element.get_components_in_children<Text>())
    if (std::string s = t->shown_text(); !s.empty()) return s;
  return element.name();
}

UiRect window_rect(const GameObject& element) {
  const RectTransform* rt = element.get_component<RectTransform>();
  if (!rt) return {};
  UiRect r = rt->screen_rect();
  r.y = Input::screen_size().y - (r.y + r.height);
  return r;
}

const std::string& UiScreen::shown_name() const { return screen_name.empty() ? game_object().name() : screen_name; }

UiScreen* UiScreen::top() {
  UiScreen* best = nullptr;
  for (UiScreen* s : enabled_screens()) {
    if (!s->game_object().active_in_hierarchy() || s->leaving_ || leaving_above(*s)) continue;
    if (!best || s->priority > best->priority || (s->priority == best->priority && s->order_ > best->order_)) best = s;
  }
  return best;
}

std::vector<Selectable*> UiScreen::focusables() const {
  std::vector<Selectable*> out;
  for (Selectable* s : game_object().get_components_in_children<Selectable>()) {
    if (takes_focus(*this, *s)) out.push_back(s);
  }
  // Reading order: by the top edge, an element within half a row of the one
  // before it sharing that row, then left to right within a row.
  std::vector<std::pair<UiRect, Selectable*>> placed;
  for (Selectable* s : out) placed.push_back({window_rect(s->game_object()), s});
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first.y < b.first.y; });
  std::vector<int> row(placed.size(), 0);
  for (size_t i = 1; i < placed.size(); ++i) {
    const UiRect& prev = placed[i - 1].first;
    const bool same = placed[i].first.y - prev.y < std::min(prev.height, placed[i].first.height) * 0.5f;
    row[i] = row[i - 1] + (same ? 0 : 1);
  }
  std::vector<size_t> index(placed.size());
  for (size_t i = 0; i < index.size(); ++i) index[i] = i;
  std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) {
    if (row[a] != row[b]) return row[a] < row[b];
    return placed[a].first.x < placed[b].first.x;
  });
  out.clear();
  for (size_t i : index) out.push_back(placed[i].second);
  return out;
}

bool UiScreen::offers(const Selectable& s) const {
  // focusables() walks the active part of this screen's tree; an element is
  // in it when it is active and this screen is the nearest above it.
  if (!s.game_object().active_in_hierarchy() || !game_object().active_in_hierarchy()) return false;
  return takes_focus(*this, s);
}

void UiScreen::on_enabled() {
  auto& v = enabled_screens();
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
  order_ = ++g_next_order;
  shown_at_ = Time::unscaled_time();
  announced_ = false;
  leaving_ = false;
}

void UiScreen::begin_leaving() { leaving_ = true; }

void UiScreen::begin_appearing() {
  order_ = ++g_next_order;
  shown_at_ = Time::unscaled_time();
  announced_ = false;
  leaving_ = false;
}

void UiScreen::on_disabled() {
  auto& v = enabled_screens();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  announced_ = false;
}

void UiScreen::on_frame() {
  if (!announced_ && !leaving_ && Time::unscaled_time() - shown_at_ >= appear_seconds - 1e-4) announce();
}

void UiScreen::announce() {
  announced_ = true;
  if (!EventLog::is_open()) return;
  EventList buttons;
  for (Selectable* s : focusables()) {
    const UiRect r = window_rect(s->game_object());
    buttons.push_back(EventFields{{"name", rb::shown_name(s->game_object())},
                                   {"x", std::lround(r.x)},
                                   {"y", std::lround(r.y)},
                                   {"w", std::lround(r.width)},
                                   {"h", std::lround(r.height)}});
  }
  EventLog::emit("menu_screen", {{"name", shown_name()}, {"buttons", buttons}});
}

}  // namespace rb
