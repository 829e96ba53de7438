/*
 * Copies the two stored best scores into the menu labels once, on the first frame, skipping any
 * label that is not set.
 */
#include "waves/best_write.h"

#include <string>

#include "platform/ui/Text.h"
#include "common/BestScore.h"

void best_write::on_first_frame() {
  const std::string n = std::to_string(best_score::normal());
  const std::string h = std::to_string(best_score::hard());
  for (auto* t : {normal.get(), normal1.get()})
    if (t) t->text = n;
  for (auto* t : {hard.get(), hard1.get()})
    if (t) t->text = h;
}
