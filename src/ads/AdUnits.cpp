/*
 * Registers the component without fields or methods; its constants need no setup.
 */
#include "ads/AdUnits.h"

MALLARD_DEFINE_COMPONENT(AdUnits, {});
