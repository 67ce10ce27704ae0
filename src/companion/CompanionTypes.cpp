/*
 * Hands the companion's component types to the registry it is given, one by one.
 */
#include "companion/CompanionTypes.h"

#include "companion/CharacterMotorMovement.h"
#include "companion/MateFlying.h"
#include "companion/MateSwim.h"
#include "companion/PlayerFollow.h"
#include "companion/animation.h"
#include "companion/rotation.h"

namespace mallard {

void registerCompanionTypes(TypeRegistry& registry) {
    registry.add(PlayerFollow::staticType());
    registry.add(MateFlying::staticType());
    registry.add(CharacterMotorMovement::staticType());
    // The leading :: picks the global class even if mallard holds something of the same name.
    registry.add(::rotation::staticType());
    registry.add(MateSwim::staticType());
    registry.add(::animation::staticType());
}

} // namespace mallard
