/*
 * Turns its object by three whole-number angles on every update.
 */
#include "companion/rotation.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(rotation,
                         {.fields = {field<&rotation::x>("x"), field<&rotation::y>("y"), field<&rotation::z>("z")}});

// With the defaults, a full turn takes 180 updates.
void rotation::update() {
    transform().rotate({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}
