#pragma once

#include "platform/system/UrlOpener.h"

#include <string>
#include <vector>

namespace mallard {

// The headless URL opener: keeps every accepted link instead of opening it.
class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

protected:
    bool launch(const std::string& url) override;

private:
    std::vector<std::string> opened_;
};

} // namespace mallard
