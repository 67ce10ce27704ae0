#include "app/ReportingSettingsStore.h"

#include <string>

namespace mallard {

ReportingSettingsStore::ReportingSettingsStore(std::unique_ptr<SettingsStore> store, std::FILE* out)
    : store_(std::move(store)), out_(out) {}

// Flushed at once: a line still in the buffer when the program is killed would be lost, and a line written in one
// piece to a pipe is never cut by the kill.
void ReportingSettingsStore::say(const std::string& line) const {
    std::fprintf(out_, "mallard: %s\n", line.c_str());
    std::fflush(out_);
}

bool ReportingSettingsStore::setInt(std::string_view key, int32_t value) {
    const std::string write = std::string(key) + " " + std::to_string(value);
    say("writing " + write);
    const bool durable = store_->setInt(key, value);
    if (durable) say("stored " + write);
    return durable;
}

bool ReportingSettingsStore::deleteKey(std::string_view key) {
    say("deleting " + std::string(key));
    const bool durable = store_->deleteKey(key);
    if (durable) say("deleted " + std::string(key));
    return durable;
}

bool ReportingSettingsStore::deleteAll() {
    say("deleting every key");
    const bool durable = store_->deleteAll();
    if (durable) say("deleted every key");
    return durable;
}

} // namespace mallard
