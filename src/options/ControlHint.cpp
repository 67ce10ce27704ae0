#include "options/ControlHint.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/TouchInput.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(ControlHint,
                         {.fields = {field<&ControlHint::button>("button"),
                                     field<&ControlHint::storeKey>("storeKey").required(),
                                     field<&ControlHint::caption>("caption"), field<&ControlHint::keys>("keys"),
                                     field<&ControlHint::padKeys>("padKeys")},
                          .methods = {method<&ControlHint::Used>("Used")}});

void ControlHint::start() {
    used_ = engine().service<SettingsStore>().getInt(storeKey) != 0;
    show(!used_);
    showWords();
    if (SceneObject* parent = gameObject().parent(); parent && !used_)
        if (auto* control = parent->getComponent<Button>())
            parentClick_ = control->connect(*this, methodName<&ControlHint::Used>());
}

void ControlHint::update() {
    if (!used_ && !button.empty() && engine().service<TouchInput>().button(button)) Used();
    if (!used_) showWords();
}

std::string ControlHint::words(Device on) const {
    const std::string& key = on == Device::Keyboard ? keys : on == Device::Pad ? padKeys : std::string();
    return key.empty() ? caption : caption + ": " + key;
}

void ControlHint::showWords() {
    // A hint without a caption keeps the text its scene gave it.
    if (caption.empty()) return;
    if (auto* text = gameObject().getComponent<Text>()) text->text = words(device);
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
