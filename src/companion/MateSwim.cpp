/*
 * Defines the component with no fields or methods to expose.
 */
#include "companion/MateSwim.h"

MALLARD_DEFINE_COMPONENT(MateSwim, {});
