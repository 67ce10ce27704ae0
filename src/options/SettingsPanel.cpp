#include "options/SettingsPanel.h"

#include "options/GameSettings.h"
#include "options/UiLayer.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(
    SettingsPanel,
    {.fields = {field<&SettingsPanel::gearParent>("gearParent"), field<&SettingsPanel::gearAnchor>("gearAnchor"),
                field<&SettingsPanel::gearPosition>("gearPosition")},
     .methods = {method<&SettingsPanel::Open>("Open"), method<&SettingsPanel::Close>("Close"),
                 method<&SettingsPanel::MusicDown>("MusicDown"), method<&SettingsPanel::MusicUp>("MusicUp"),
                 method<&SettingsPanel::EffectsDown>("EffectsDown"), method<&SettingsPanel::EffectsUp>("EffectsUp"),
                 method<&SettingsPanel::ToggleFullscreen>("ToggleFullscreen"),
                 method<&SettingsPanel::NextQuality>("NextQuality"),
                 method<&SettingsPanel::ToggleFrameRate>("ToggleFrameRate")}});

namespace {

// Above every panel of the game, so the settings shield what is under them from clicks and from the focus.
constexpr int32_t kSortOrder = 100;
constexpr UiColor kDarkText{0.15f, 0.12f, 0.1f, 1.0f}; // the dialog panel is light
constexpr UiColor kLightText{1.0f, 1.0f, 1.0f, 1.0f};

// Equal anchors pin the rectangle to one point of its parent, the centre by default, so its size
// does not follow the parent's.
SceneObject& addRect(Engine& engine, SceneObject& parent, const std::string& name, UiVec2 position, UiVec2 size,
                     UiVec2 anchor = {0.5f, 0.5f}) {
    SceneObject& object = engine.createObject(name, &parent);
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.position = position;
    rect.size = size;
    return object;
}

Text& addText(SceneObject& object, const std::string& text, int32_t fontSize, UiColor color,
              const char* alignment = "middleCenter") {
    auto& label = object.addComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

Image& addImage(SceneObject& object, std::string_view sprite, UiColor color = {}) {
    auto& image = object.addComponent<Image>();
    image.sprite.name = std::string(sprite);
    image.color = color;
    return image;
}

std::string onOff(bool on) {
    return on ? "On" : "Off";
}

} // namespace

// The order matters: refresh() returns at once while nothing is built, and the texts would stay
// empty.
void SettingsPanel::start() {
    build();
    refresh();
}

void SettingsPanel::onDestroyed() {
    // The gear sits on a panel of the scene, outside this object; it goes with the panel it opens.
    if (SceneObject* gear = gear_.get()) engine().destroy(*gear);
}

void SettingsPanel::build() {
    Engine& world = engine();
    if (SceneObject* parent = gearParent.get()) {
        SceneObject& gear = addRect(world, *parent, "SettingsGear", gearPosition, {100.0f, 100.0f}, gearAnchor);
        addImage(gear, "button");
        gear.addComponent<Button>().addListener(*this, methodName<&SettingsPanel::Open>());
        addText(world.createObject("Label", &gear), "\u2699", 60, kLightText);
        gear_ = gear;
    }

    SceneObject& root = world.createObject("SettingsCanvas", &gameObject());
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortOrder = kSortOrder;
    canvas_ = canvas;
    // The dimming backdrop over the screen, and the box over that.
    SceneObject& backdrop = world.createObject("Backdrop", &root);
    addImage(backdrop, "", {0.0f, 0.0f, 0.0f, 0.6f});
    backdrop.addComponent<UiLayer>();
    // Every button a finger wide (100 canvas units); the toggles in two columns, so the box fits under a banner.
    SceneObject& box = addRect(world, root, "Box", {0.0f, -20.0f}, {900.0f, 600.0f});
    addImage(box, "panel_dialog");
    box.addComponent<UiLayer>();
    addText(addRect(world, box, "Title", {0.0f, 245.0f}, {600.0f, 70.0f}), "Settings", 48, kDarkText);

    music_ = addVolumeRow(box, "Music", 145.0f, methodName<&SettingsPanel::MusicDown>(),
                          methodName<&SettingsPanel::MusicUp>(), musicValue_);
    effects_ = addVolumeRow(box, "Effects", 35.0f, methodName<&SettingsPanel::EffectsDown>(),
                            methodName<&SettingsPanel::EffectsUp>(), effectsValue_);
    auto labelOf = [](SceneObject& button) { return Ref<Text>(*button.child(0).getComponent<Text>()); };
    const UiVec2 toggle{390.0f, 100.0f};
    fullscreenLabel_ = labelOf(
        addButton(box, "Fullscreen", {-205.0f, -85.0f}, toggle, methodName<&SettingsPanel::ToggleFullscreen>(), ""));
    qualityLabel_ =
        labelOf(addButton(box, "Graphics", {205.0f, -85.0f}, toggle, methodName<&SettingsPanel::NextQuality>(), ""));
    // Back under Fullscreen: a pad's d-pad snakes through the grid (right, down, left) and ends on Back.
    frameRateLabel_ = labelOf(
        addButton(box, "FrameRate", {205.0f, -200.0f}, toggle, methodName<&SettingsPanel::ToggleFrameRate>(), ""));
    addButton(box, "Back", {-205.0f, -200.0f}, toggle, methodName<&SettingsPanel::Close>(), "Back");
    canvas.setEnabled(false);
}

SceneObject& SettingsPanel::addButton(SceneObject& parent, const std::string& name, UiVec2 position, UiVec2 size,
                                      const std::string& method, const std::string& label) {
    Engine& world = engine();
    SceneObject& object = addRect(world, parent, name, position, size);
    addImage(object, "button");
    object.addComponent<Button>().addListener(*this, method);
    addText(world.createObject("Label", &object), label, 34, kLightText);
    return object;
}

Slider& SettingsPanel::addVolumeRow(SceneObject& parent, const std::string& name, float y, const std::string& down,
                                    const std::string& up, Ref<Text>& valueText) {
    Engine& world = engine();
    SceneObject& row = addRect(world, parent, name + "Row", {0.0f, y}, {860.0f, 100.0f});
    addText(addRect(world, row, name + "Label", {-355.0f, 0.0f}, {150.0f, 60.0f}), name, 36, kDarkText, "middleLeft");
    addButton(row, name + "Down", {-205.0f, 0.0f}, {100.0f, 100.0f}, down, "-");
    SceneObject& bar = addRect(world, row, name + "Slider", {0.0f, 0.0f}, {260.0f, 24.0f});
    addImage(bar, "", {0.25f, 0.22f, 0.2f, 1.0f});
    SceneObject& fill = world.createObject("Fill", &bar);
    auto& fillRect = fill.addComponent<RectTransform>();
    fillRect.anchorMin = {0.0f, 0.0f};
    fillRect.anchorMax = {1.0f, 1.0f}; // the slider moves the right edge
    fillRect.size = {0.0f, 0.0f};
    addImage(fill, "", {0.35f, 0.75f, 0.35f, 1.0f});
    auto& slider = bar.addComponent<Slider>();
    slider.fillRect = fillRect;
    slider.setRange(0.0f, 100.0f);
    // "-" and "+" stand right above the toggles' columns, so the arrows go along a row or straight down a column.
    addButton(row, name + "Up", {205.0f, 0.0f}, {100.0f, 100.0f}, up, "+");
    valueText = addText(addRect(world, row, name + "Value", {320.0f, 0.0f}, {100.0f, 60.0f}), "", 30, kDarkText);
    return slider;
}

// Before build() has set canvas_, the answer is false.
bool SettingsPanel::isOpen() const {
    return canvas_ && canvas_->enabled();
}

// Called before start(), this does nothing: refresh() returns early and canvas_ is not set.
void SettingsPanel::Open() {
    refresh(); // the store may have been reset since the panel was last shown
    if (canvas_) canvas_->setEnabled(true);
}

void SettingsPanel::Close() {
    if (canvas_) canvas_->setEnabled(false);
}

// Starts from the store's present values, so a change made elsewhere is not overwritten by older
// ones. Since write() saves every field, the first change also stores the defaults of keys that
// were absent. refresh() then reads the store again, so the panel shows what the store reports and
// not what was asked for.
template <class Change> void SettingsPanel::change(Change&& apply) {
    SettingsStore& store = engine().service<SettingsStore>();
    GameSettings settings = GameSettings::read(store);
    apply(settings);
    settings.write(store);
    refresh();
}

// The floor matters for volumes off the step grid: 5 goes to 0, not to -5.
void SettingsPanel::MusicDown() {
    change([](GameSettings& s) { s.musicVolume = std::max(0, s.musicVolume - GameSettings::kVolumeStep); });
}
// Likewise at the top: 95 goes to 100, not to 105.
void SettingsPanel::MusicUp() {
    change([](GameSettings& s) { s.musicVolume = std::min(100, s.musicVolume + GameSettings::kVolumeStep); });
}
void SettingsPanel::EffectsDown() {
    change([](GameSettings& s) { s.effectsVolume = std::max(0, s.effectsVolume - GameSettings::kVolumeStep); });
}
void SettingsPanel::EffectsUp() {
    change([](GameSettings& s) { s.effectsVolume = std::min(100, s.effectsVolume + GameSettings::kVolumeStep); });
}
void SettingsPanel::ToggleFullscreen() {
    change([](GameSettings& s) { s.fullscreen = !s.fullscreen; });
}
void SettingsPanel::NextQuality() {
    change([](GameSettings& s) { s.quality = nextQuality(s.quality); });
}
void SettingsPanel::ToggleFrameRate() {
    change([](GameSettings& s) { s.showFrameRate = !s.showFrameRate; });
}

// Testing music_ covers the other references too: build() sets them all in one run and does not
// call this method in between.
void SettingsPanel::refresh() {
    if (!music_) return; // not built yet
    const GameSettings s = GameSettings::read(engine().service<SettingsStore>());
    music_->setValue(static_cast<float>(s.musicVolume));
    effects_->setValue(static_cast<float>(s.effectsVolume));
    musicValue_->text = std::to_string(s.musicVolume) + "%";
    effectsValue_->text = std::to_string(s.effectsVolume) + "%";
    fullscreenLabel_->text = "Fullscreen: " + onOff(s.fullscreen);
    qualityLabel_->text = "Graphics: " + std::string(qualityName(s.quality));
    frameRateLabel_->text = "Frame rate: " + onOff(s.showFrameRate);
}
