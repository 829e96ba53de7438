/*
 * Copies the duel's current tally into its text every frame.
 */
#include "match/TallyLabel.h"

#include "match/DuelTally.h"
#include "platform/ui/Text.h"

void TallyLabel::on_frame() {
  if (text) text->text = duel_tally::text();
}
