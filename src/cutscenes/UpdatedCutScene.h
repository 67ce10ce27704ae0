#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class GameManager;

// A camera fly-through placed in the level content: when its object first becomes active it takes over the view
// with its own camera, glides it toward a final point aimed at a target, types a caption with a click per letter,
// holds, fades the screen and hands back to the game in one of three endings. Its start and end lists stage the
// props around it and bring in what follows.
class UpdatedCutScene : public mallard::Component {
    MALLARD_COMPONENT(UpdatedCutScene)

public:
    mallard::Ref<GameManager> GM; // the first active GameManager, found at start
    mallard::Ref<mallard::SceneObject> Camera;
    mallard::Ref<mallard::SceneObject> FinalPoint;
    mallard::Ref<mallard::SceneObject> CameraLookAt;
    float SceneTime = 0.0f; // seconds: the hold after the caption, and the glide's time constant
    bool StillCamera = false;
    bool MergeScene = false; // ending 1: merge into MergedScene
    mallard::Ref<mallard::SceneObject> MergedScene;
    bool StartSceneInstruction = false; // ending 2: the level-start scene
    bool MiddleScene = false;           // ending 3: a mid-level scene, which also keeps the main camera on
    bool CarCam = false;
    bool PersonCam = false;
    bool ShowInfo = false;
    std::vector<mallard::Ref<mallard::SceneObject>> EnableSt;
    std::vector<mallard::Ref<mallard::SceneObject>> DisableSt;
    std::vector<mallard::Ref<mallard::SceneObject>> EnableEnd;
    std::vector<mallard::Ref<mallard::SceneObject>> DisableEnd;
    mallard::Ref<mallard::Image> CutScenePanel;
    mallard::Ref<mallard::Text> CutSceneText;
    std::string TextString; // the caption; empty: none

    // Seconds each typed text unit waits before the next.
    static constexpr float kSecondsPerUnit = 0.04f;
    // Seconds between the start of the fade and the ending.
    static constexpr float kFadeSeconds = 1.0f;

    void start() override;
    // The camera step: it glides for as long as the component lives, also after the routine has ended.
    void update() override;

    void EnableStart();
    void DisableStart();
    void EnableLast();
    void DisableLast();
    mallard::Routine SceneEndFade();

private:
    void typeCaptionUnit(const std::string& unit);
    void clearCaption();
    void applyEndLists();
    void endMerge();
    void endLevelStart();
    void endMiddle();
    void removeSelf();
    void setMainCameraShown(bool shown);
};
