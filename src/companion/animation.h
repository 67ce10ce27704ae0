#pragma once

#include "platform/core/Component.h"

// Marks an animated object of a follower; it has no behaviour of its own. The lower-case name is the one scenes use.
class animation : public mallard::Component {
    MALLARD_COMPONENT(animation)
};
