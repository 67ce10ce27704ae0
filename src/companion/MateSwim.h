#pragma once

#include "platform/core/Component.h"

// Marks a swimming body of the mate; it has no behaviour of its own.
class MateSwim : public mallard::Component {
    MALLARD_COMPONENT(MateSwim)
};
