#pragma once

#include "platform/core/Component.h"

#include <string>

namespace mallard {

class ThirdAdSdk;

// What the third network's two components do alike: they initialize the network when created and find it
// again for each load. Needs the engine's ThirdAdSdk service.
class ThirdNetworkComponent : public Component {
public:
    // Initializes the network.
    void onCreated() override;

protected:
    // The network to load placementId from; null (and logged) when the engine has none or the id is empty.
    ThirdAdSdk* networkToLoad(const std::string& placementId) const;

private:
    ThirdAdSdk* network() const;
};

} // namespace mallard
