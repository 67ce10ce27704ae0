#pragma once

#include "platform/store/SettingsStore.h"

#include <map>
#include <string>

namespace mallard {

// A settings store that lives in memory only: for tests and for runs that must leave nothing behind.
class MemorySettingsStore final : public SettingsStore {
public:
    int32_t getInt(std::string_view key) const override;
    bool setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override;
    bool deleteKey(std::string_view key) override;
    bool deleteAll() override;

private:
    std::map<std::string, int32_t, std::less<>> values_;
};

} // namespace mallard
