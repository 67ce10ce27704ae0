/*
 * Hands the static type of each enemy component to the registry it is given. A new component in
 * this folder needs both its own include and its own add line here to be registered with the rest.
 */
#include "enemies/EnemiesTypes.h"

#include "enemies/DeathAnimSpeed.h"
#include "enemies/DestroyItSelf.h"
#include "enemies/EnemyAnimations.h"
#include "enemies/EnemyAttack.h"
#include "enemies/EnemyMove.h"
#include "enemies/HealthBehaviour.h"
#include "enemies/PlayerFind.h"

namespace mallard {

void registerEnemiesTypes(TypeRegistry& registry) {
    registry.add(DeathAnimSpeed::staticType());
    registry.add(DestroyItSelf::staticType());
    registry.add(EnemyAnimations::staticType());
    registry.add(EnemyAttack::staticType());
    registry.add(EnemyMove::staticType());
    registry.add(HealthBehaviour::staticType());
    registry.add(PlayerFind::staticType());
}

} // namespace mallard
