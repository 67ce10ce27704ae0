/*
 * Defines the component with an empty description: no fields, no methods.
 */
#include "companion/animation.h"

MALLARD_DEFINE_COMPONENT(animation, {});
