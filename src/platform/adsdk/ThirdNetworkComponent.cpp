/*
 * Looks up the network service anew on each use, so no pointer to it is kept, and logs why a load
 * cannot go ahead.
 */
#include "platform/adsdk/ThirdNetworkComponent.h"

#include "platform/adsdk/ThirdAdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mallard {

void ThirdNetworkComponent::onCreated() {
    if (ThirdAdSdk* found = network()) found->initialize();
}

ThirdAdSdk* ThirdNetworkComponent::networkToLoad(const std::string& placementId) const {
    ThirdAdSdk* found = network();
    // A missing service was already logged by network(), so the id is checked only when one was
    // found.
    if (found && placementId.empty()) {
        Log::error(describe() + ": no placementId set, nothing loaded");
        return nullptr;
    }
    return found;
}

ThirdAdSdk* ThirdNetworkComponent::network() const {
    ThirdAdSdk* found = engine().findService<ThirdAdSdk>();
    if (!found) Log::error(describe() + ": the engine has no ThirdAdSdk service");
    return found;
}

} // namespace mallard
