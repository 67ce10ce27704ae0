#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

#include <string>

// Says that a UI object is meant to share its place with others, so the layout check does not report the overlap:
// "backdrop" (scenery that anything may lie over, and that may run past the screen's edge) or "over" (a panel,
// a dimming sheet or a popup that covers whatever was drawn before it). It holds for the object and its children.
class UiLayer : public mallard::Component {
    MALLARD_COMPONENT(UiLayer)

public:
    enum class Role { Backdrop, Over };

    std::string role = "over";
    // A panel's one clear first choice (a tutorial page's Next, the objective's OK): the keyboard and pad focus
    // lands on it as soon as the panel shows, so Enter or A presses it without a Tab first. Unset: none.
    mallard::Ref<mallard::Button> firstChoice;

    // Reports a role that is not one of the two names (it then counts as "over").
    void onCreated() override;
    Role kind() const { return role == "backdrop" ? Role::Backdrop : Role::Over; }
};
