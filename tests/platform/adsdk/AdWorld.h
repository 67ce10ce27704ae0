#pragma once

#include "platform/adsdk/TestAdNetworks.h"
#include "support/World.h"

#include <functional>

namespace mallard::test {

// A world with the three local test networks installed, stepped at 60 frames per second.
class AdWorld : public World {
public:
    using Configure = std::function<void(TestAdSettings&)>;

    // configure changes the default settings before the networks are installed.
    explicit AdWorld(const Configure& configure = {}) : ads(installTestAdNetworks(engine(), settingsFrom(configure))) {}

    // Frames of this world that make up the given seconds.
    static int frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    TestAdNetworks ads;

private:
    static TestAdSettings settingsFrom(const Configure& configure) {
        TestAdSettings settings;
        if (configure) configure(settings);
        return settings;
    }
};

} // namespace mallard::test
