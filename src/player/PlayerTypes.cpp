#include "player/PlayerTypes.h"

#include "player/PlayerActive.h"
#include "player/PlayerFlyingBehaviour.h"

namespace mallard {

void registerPlayerTypes(TypeRegistry& registry) {
    registry.add(PlayerActive::staticType());
    registry.add(PlayerFlyingBehaviour::staticType());
}

} // namespace mallard
