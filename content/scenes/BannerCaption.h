#pragma once
// The round message read as part of the band behind it: what the text said
// while the band was up is not drawn once the band has gone, so the words
// never hang over the arena on their own. The match still sets and clears
// the text when it likes; a new text (a draw, a kill count) draws as usual.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace content::scenes {

class BannerCaption : public rb::Component {
 public:
  rb::Ref<rb::GameObject> band;

  // False while the text is held back with its band.
  bool drawn() const { return drawn_; }

 protected:
  // Late, after the round's own sequences have shown or hidden the band
  // this frame, and before anything is drawn.
  void on_late_frame() override;

 private:
  std::string caption_;  // what the text said over the band
  bool drawn_ = true;
};

}  // namespace content::scenes
