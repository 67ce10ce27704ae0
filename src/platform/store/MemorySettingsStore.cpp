/*
 * Keeps settings in an ordered map, so changes take effect at once and each write or delete
 * reports success.
 */
#include "platform/store/MemorySettingsStore.h"

namespace mallard {

int32_t MemorySettingsStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    // A stored 0 looks the same as an absent key here; hasKey() tells them apart.
    return it == values_.end() ? 0 : it->second;
}

bool MemorySettingsStore::setInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    return true;
}

bool MemorySettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool MemorySettingsStore::deleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    return true;
}

bool MemorySettingsStore::deleteAll() {
    values_.clear();
    return true;
}

const std::string& MemorySettingsStore::unsavedReason() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return none;
}

} // namespace mallard
