#pragma once

#include "platform/core/Service.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace mallard {

// The key-value settings store: 32-bit integers by text key. The game's progress lives here.
class SettingsStore : public Service {
public:
    using Values = std::map<std::string, int32_t, std::less<>>;

    // Every key and its value (what a replay starts from).
    virtual Values allValues() const = 0;
    // The value under key, or 0 when the key is absent.
    virtual int32_t getInt(std::string_view key) const = 0;
    // Stores value under key; durable when it returns true. False (and logged) when it could not be kept.
    virtual bool setInt(std::string_view key, int32_t value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    // Removes one key; an absent key is not an error. False (and logged) when it could not be removed.
    virtual bool deleteKey(std::string_view key) = 0;
    // Removes every key. False (and logged) when the store could not be cleared.
    virtual bool deleteAll() = 0;

    // Empty while writes are durable; otherwise why they are not ("FILE: read-only"). The store then still
    // answers with every value of this run, but they are lost when the program ends.
    virtual const std::string& unsavedReason() const = 0;
    bool isDurable() const { return unsavedReason().empty(); }
    // The one line the player is shown while progress cannot be saved; empty while it can.
    std::string notice() const { return isDurable() ? std::string() : "Progress cannot be saved: " + unsavedReason(); }
};

} // namespace mallard
