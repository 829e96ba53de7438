#pragma once
// An element that grows while the pointer (or the keyboard focus) is over
// it and clicks when pressed.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace rb {
class AudioSource;
}

class hover_controller : public rb::Component {
 public:
  rb::AudioClipPtr click_clip;

  void hover();
  void end_hover();
  void click();
  void OnPointerEnterDelegate(const rb::PointerEventData&) { hover(); }
  void OnPointerExitDelegate(const rb::PointerEventData&) { end_hover(); }
  void OnPointerClickDelegate(const rb::PointerEventData&) { click(); }

 protected:
  void on_first_frame() override;
  void on_disabled() override;

 private:
  rb::Ref<rb::AudioSource> source;
  float hover_scale = 1.1f;
};
