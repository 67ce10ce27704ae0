/*
 * Exposes the three clips as the fields idle, run and attack.
 */
#include "enemies/EnemyAnimations.h"

using namespace mallard;

using EA = EnemyAnimations;
MALLARD_DEFINE_COMPONENT(EnemyAnimations,
                         {.fields = {field<&EA::idle>("idle"), field<&EA::run>("run"), field<&EA::attack>("attack")}});
