#include "objectives/DirectionCheckpoint.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(DirectionCheckpoint, {});
