#include "options/ControlHint.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/TouchInput.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(ControlHint, {.fields = {field<&ControlHint::button>("button"),
                                                  field<&ControlHint::storeKey>("storeKey").required()},
                                       .methods = {method<&ControlHint::Used>("Used")}});

void ControlHint::start() {
    used_ = engine().service<SettingsStore>().getInt(storeKey) != 0;
    show(!used_);
    if (SceneObject* parent = gameObject().parent(); parent && !used_)
        if (auto* control = parent->getComponent<Button>())
            parentClick_ = control->connect(*this, methodName<&ControlHint::Used>());
}

void ControlHint::update() {
    if (!used_ && !button.empty() && engine().service<TouchInput>().button(button)) Used();
}

void ControlHint::Used() {
    if (used_) return;
    used_ = true;
    engine().service<SettingsStore>().setInt(storeKey, 1);
    show(false);
    parentClick_.reset();
}

void ControlHint::show(bool shown) {
    if (auto* image = gameObject().getComponent<Image>()) image->setEnabled(shown);
    if (auto* text = gameObject().getComponent<Text>()) text->setEnabled(shown);
}
