#pragma once

#include "platform/store/SettingsStore.h"

#include <map>
#include <string>

namespace mallard {

// A settings store that lives in memory only: for tests and for runs that must leave nothing behind.
class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(Values values) : values_(std::move(values)) {}

    Values allValues() const override { return values_; }
    int32_t getInt(std::string_view key) const override;
    bool setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override;
    bool deleteKey(std::string_view key) override;
    bool deleteAll() override;
    // Nothing is promised beyond the run, so nothing is ever unsaved.
    const std::string& unsavedReason() const override;

    const Values& values() const { return values_; }

private:
    Values values_;
};

} // namespace mallard
