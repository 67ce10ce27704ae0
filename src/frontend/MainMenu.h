#pragma once

#include "platform/core/Component.h"
#include "platform/core/Needed.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

class AdManager;
namespace mallard {
class AudioSource;
}

// The main menu's buttons (play, rate, more games, reset, quit with its confirmation) and the back key. Needs an
// AudioSource on its own object for the click sound.
class MainMenu : public mallard::Component {
    MALLARD_COMPONENT(MainMenu)

public:
    // Scaled seconds before playWait shows the play button.
    static constexpr float kPlayWaitSeconds = 3.0f;
    static constexpr float kClickVolume = 0.5f;

    mallard::Ref<mallard::Canvas> MainCanvas; // carries the CanvasGroup that the exit dialog makes non-interactable
    mallard::Ref<mallard::Canvas> ExitCanvas; // the quit confirmation
    mallard::Ref<mallard::SceneObject> playButton;
    mallard::Ref<mallard::SceneObject> LoadingAfterMenu; // inactive at first; its LoadingScript loads "LevelSelector"
    mallard::SoundAsset ButonClick;
    mallard::Ref<mallard::Image> NotAvailablePopup;

    void start() override;
    void update() override;

    void PlayLevel();
    void ShowExitCanvas();
    void NOExit();
    void YesExit();
    void Reset();
    void RateUS();
    void MoreGames();
    void Notavailablepopup();
    void ButtonClickSound();
    // Shows the play button after a wait; nothing in the menu starts it.
    mallard::Routine playWait();

private:
    void setMainCanvasInteractable(bool interactable);
    // The running ad manager, or null (logged) when the menu scene has none.
    AdManager* ads(const char* operation) const;

    mallard::Needed<mallard::AudioSource> sound_{"the click sound is not played"};
};
