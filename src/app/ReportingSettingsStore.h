#pragma once

#include "platform/store/SettingsStore.h"

#include <cstdio>
#include <memory>

namespace mallard {

// A settings store that says what it writes, for tests that kill the game (--print-writes): one line before each
// write ("mallard: writing KEY VALUE", "mallard: deleting KEY", "mallard: deleting every key") and one once the
// store it wraps returned durable ("mallard: stored KEY VALUE", "mallard: deleted KEY", "mallard: deleted every
// key"). A write that fails gets no second line: only a line of the second kind acknowledges a write, and at most
// one write is between its two lines at any moment.
class ReportingSettingsStore final : public SettingsStore {
public:
    ReportingSettingsStore(std::unique_ptr<SettingsStore> store, std::FILE* out);

    Values allValues() const override { return store_->allValues(); }
    int32_t getInt(std::string_view key) const override { return store_->getInt(key); }
    bool setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override { return store_->hasKey(key); }
    bool deleteKey(std::string_view key) override;
    bool deleteAll() override;
    const std::string& unsavedReason() const override { return store_->unsavedReason(); }

private:
    void say(const std::string& line) const;

    std::unique_ptr<SettingsStore> store_;
    std::FILE* out_;
};

} // namespace mallard
