#include "player/PlayerFlyingBehaviour.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(PlayerFlyingBehaviour, {.fields = {field<&PlayerFlyingBehaviour::FlyIn>("FlyIn")}});
