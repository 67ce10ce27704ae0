/*
 * Gives the component's type its two sound fields under their own names.
 */
#include "player/PlayerSounds.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(PlayerSounds, {.fields = {field<&PlayerSounds::HurtSound>("HurtSound"),
                                                   field<&PlayerSounds::AttackSound>("AttackSound")}});
