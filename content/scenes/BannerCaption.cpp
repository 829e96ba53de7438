/*
 * Compares the text with the last one seen over the active band, and turns the result into a
 * CanvasGroup alpha.
 */
#include "content/scenes/BannerCaption.h"

#include "platform/core/EventLog.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace content::scenes {

void BannerCaption::on_late_frame() {
  const rb::Text* text = get_component<rb::Text>();
  if (!text) return;
  bool drawn = true;
  // Any other text, even an empty one, forgets the caption, so the same words set again later are
  // drawn.
  if (band && band->active_in_hierarchy()) caption_ = text->text;
  else if (!caption_.empty() && text->text == caption_) drawn = false;
  else caption_.clear();
  if (drawn == drawn_) return;
  drawn_ = drawn;
  rb::CanvasGroup* fade = get_component<rb::CanvasGroup>();
  if (!fade) fade = &game_object().add_component<rb::CanvasGroup>();
  fade->alpha = drawn ? 1.0f : 0.0f;
  if (!drawn) rb::EventLog::emit("banner_text_hidden", {{"text", caption_}});
}

}  // namespace content::scenes
