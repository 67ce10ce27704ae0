#pragma once

#include "platform/core/Service.h"

#include <cstdint>
#include <string_view>

namespace mallard {

// The key-value settings store: 32-bit integers by text key. The game's progress lives here.
class SettingsStore : public Service {
public:
    // The value under key, or 0 when the key is absent.
    virtual int32_t getInt(std::string_view key) const = 0;
    // Stores value under key; durable when it returns. False (and logged) when it could not be kept.
    virtual bool setInt(std::string_view key, int32_t value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    // Removes one key; an absent key is not an error. False (and logged) when it could not be removed.
    virtual bool deleteKey(std::string_view key) = 0;
    // Removes every key. False (and logged) when the store could not be cleared.
    virtual bool deleteAll() = 0;
};

} // namespace mallard
