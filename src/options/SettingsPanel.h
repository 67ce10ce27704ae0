#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiValues.h"

#include <string>

namespace mallard {
class Canvas;
class RectTransform;
class SceneObject;
class Slider;
class Text;
} // namespace mallard

struct GameSettings;

// The settings panel: a gear button placed on a panel of the scene opens it over everything else. Every change is
// stored at once (GameSettings); the shell reads the store each frame and applies it. Put it on a root object of
// the scene: the panel is built as that object's children, so it goes with the scene.
class SettingsPanel : public mallard::Component {
    MALLARD_COMPONENT(SettingsPanel)

public:
    mallard::Ref<mallard::SceneObject> gearParent; // the UI object the gear goes on: the menu or the pause panel
    mallard::UiVec2 gearAnchor{1.0f, 1.0f};        // a corner of gearParent
    mallard::UiVec2 gearPosition{-70.0f, -70.0f};  // the gear's centre from that corner

    void start() override;
    void onDestroyed() override;

    // Bound to the panel's own buttons.
    void Open();
    void Close();
    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void ToggleFullscreen();
    void NextQuality();
    void ToggleFrameRate();

    bool isOpen() const;

private:
    void build();
    mallard::SceneObject& addButton(mallard::SceneObject& parent, const std::string& name, mallard::UiVec2 position,
                                    mallard::UiVec2 size, const std::string& method, const std::string& label);
    mallard::Slider& addVolumeRow(mallard::SceneObject& parent, const std::string& name, float y,
                                  const std::string& down, const std::string& up,
                                  mallard::Ref<mallard::Text>& valueText);
    template <class Change> void change(Change&& apply);
    void refresh();

    mallard::Ref<mallard::SceneObject> gear_;
    mallard::Ref<mallard::Canvas> canvas_;
    mallard::Ref<mallard::Slider> music_;
    mallard::Ref<mallard::Slider> effects_;
    mallard::Ref<mallard::Text> musicValue_;
    mallard::Ref<mallard::Text> effectsValue_;
    mallard::Ref<mallard::Text> fullscreenLabel_;
    mallard::Ref<mallard::Text> qualityLabel_;
    mallard::Ref<mallard::Text> frameRateLabel_;
};
