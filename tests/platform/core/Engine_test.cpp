#include "support/World.h"
