#pragma once
// Hands an element's pointer enter, exit and click to a component's
// OnPointerEnterDelegate, OnPointerExitDelegate and OnPointerClickDelegate,
// for as long as that component lives.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventTrigger.h"

template <class T>
void listen_to_pointer(T& self) {
  auto& trigger = self.game_object().template add_component<rb::EventTrigger>();
  const rb::Ref<T> ref(&self);
  trigger.add(rb::PointerEventKind::Enter, [ref](const rb::PointerEventData& e) {
    if (ref) ref->OnPointerEnterDelegate(e);
  });
  trigger.add(rb::PointerEventKind::Exit, [ref](const rb::PointerEventData& e) {
    if (ref) ref->OnPointerExitDelegate(e);
  });
  trigger.add(rb::PointerEventKind::Click, [ref](const rb::PointerEventData& e) {
    if (ref) ref->OnPointerClickDelegate(e);
  });
}
