#include "options/OptionsTypes.h"

#include "options/ControlHint.h"
#include "options/PauseOnFocusLoss.h"
#include "options/SettingsPanel.h"
#include "options/UiLayer.h"
#include "platform/core/TypeRegistry.h"

namespace mallard {

void registerOptionsTypes(TypeRegistry& registry) {
    registry.add(SettingsPanel::staticType());
    registry.add(PauseOnFocusLoss::staticType());
    registry.add(ControlHint::staticType());
    registry.add(UiLayer::staticType());
}

} // namespace mallard
