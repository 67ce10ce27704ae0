/*
 * Hands the static types of the animator and the clip player to the registry.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"

namespace mallard {

void registerAnimTypes(TypeRegistry& registry) {
    registry.add(Animator::staticType());
    registry.add(ClipPlayer::staticType());
}

} // namespace mallard
