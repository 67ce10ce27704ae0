#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <string_view>

// Records a won level in the settings store. Sits on the level scene's manager object beside GameManager.
class CLProgress : public mallard::Component {
    MALLARD_COMPONENT(CLProgress)

public:
    // Stores currentLevel + 1 under key and raises "SavedLevel" to it when it is higher, which logs
    // "Proceed to Level " and the new value.
    void UpdateLevel(std::string_view key, int32_t currentLevel);
};
