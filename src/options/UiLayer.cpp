#include "options/UiLayer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(UiLayer,
                         {.fields = {field<&UiLayer::role>("role"), field<&UiLayer::firstChoice>("firstChoice")}});

void UiLayer::onCreated() {
    if (role != "backdrop" && role != "over")
        Log::error("UiLayer on \"" + gameObject().name + "\": role \"" + role +
                   "\" is neither \"backdrop\" nor \"over\"; it counts as \"over\"");
}
