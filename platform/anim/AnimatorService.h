#pragma once
// Advances every enabled animator in the frame loop's animation phase.
namespace rb {

class Animator;

namespace anim_service {
void add(Animator& a);
void remove(Animator& a);
}  // namespace anim_service

}  // namespace rb
