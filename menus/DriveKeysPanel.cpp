/*
 * Fills the hints of the drive-key fields from the stored keys and, on Save, turns typed names
 * into key codes and stores those that pass. Save walks player 1's fields, then player 2's,
 * against one working copy of both sets, then rereads the store for the hints and starts the timer
 * that blanks the answer line.
 */
#include "menus/DriveKeysPanel.h"

#include "controls/DriveKeys.h"
#include "platform/core/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

void DriveKeysPanel::on_enabled() { show_hints(); }

void DriveKeysPanel::show_hints() {
  for (int p = 1; p <= 2; ++p) {
    const drive_keys::Set keys = drive_keys::stored(p);
    for (int d = 0; d < 4; ++d)
      if (rb::InputField* f = fields[p - 1][d].get(); f && f->placeholder)
        f->placeholder->text = std::string(rb::key_name(keys[d]));
  }
}

void DriveKeysPanel::Save() {
  drive_keys::Set sets[2] = {drive_keys::stored(1), drive_keys::stored(2)};
  std::string answer;
  int changed = 0;
  for (int p = 1; p <= 2; ++p)
    for (int d = 0; d < 4; ++d) {
      rb::InputField* f = fields[p - 1][d].get();
      if (!f || f->text().empty()) continue;
      const std::string typed = f->text();
      // Emptied whether the key is accepted or refused, so no field is judged again on the next
      // Save.
      f->set_text("");
      const rb::KeyCode key = drive_keys::parse(typed);
      const auto dir = static_cast<drive_keys::Direction>(d);
      std::string why = key == rb::KeyCode::None ? "\"" + typed + "\" is not a key"
                                                 : drive_keys::refusal(p, dir, key, sets);
      if (!why.empty()) {
        rb::log::info("drive key refused: ", why);
        if (!answer.empty()) answer += "\n";
        answer += why + ": player " + std::to_string(p) + " keeps " + std::string(rb::key_name(sets[p - 1][d]));
        continue;
      }
      // Later fields are checked against this one too.
      sets[p - 1][d] = key;
      drive_keys::store(p, dir, key);
      ++changed;
    }
  show_hints();
  if (!message) return;
  // Refusals win: with one key stored and another refused, only the refusal is shown.
  message->text = !answer.empty() ? answer : changed ? "Drive keys saved" : "Type a key name in a box first";
  // An older countdown left running would blank this newer line too early.
  if (message_timer_.running()) rb::Scheduler::stop(message_timer_);
  message_timer_ = start_sequence(clear_message(kMessageSeconds));
}

rb::Task DriveKeysPanel::clear_message(float seconds) {
  co_await rb::wait_seconds_unscaled(seconds);
  if (message) message->text.clear();
}
