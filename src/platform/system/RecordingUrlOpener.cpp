/*
 * Records each launched link in call order and reports success.
 */
#include "platform/system/RecordingUrlOpener.h"

namespace mallard {

bool RecordingUrlOpener::launch(const std::string& url) {
    opened_.push_back(url);
    return true;
}

} // namespace mallard
