/*
 * Gathers the type descriptions of the player's components in one function, so its caller needs
 * one declaration and none of the component headers. A new player component needs its own line
 * here to be found in the registry by name.
 */
#include "player/PlayerTypes.h"

#include "player/AttackBehaviour.h"
#include "player/MeleeForward.h"
#include "player/PlayerActive.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerController.h"
#include "player/PlayerFlyingBehaviour.h"
#include "player/PlayerHealthBehaviour.h"
#include "player/PlayerMove.h"
#include "player/PlayerSounds.h"

namespace mallard {

void registerPlayerTypes(TypeRegistry& registry) {
    registry.add(PlayerActive::staticType());
    registry.add(PlayerFlyingBehaviour::staticType());
    registry.add(PlayerMove::staticType());
    registry.add(PlayerController::staticType());
    registry.add(PlayerAnimationC::staticType());
    registry.add(PlayerHealthBehaviour::staticType());
    registry.add(PlayerSounds::staticType());
    registry.add(AttackBehaviour::staticType());
    registry.add(MeleeForward::staticType());
}

} // namespace mallard
