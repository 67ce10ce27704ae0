#include "cutscenes/UpdatedCutScene.h"

#include "level_flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <glm/common.hpp>
#include <string_view>

using namespace mallard;

using Cut = UpdatedCutScene;
MALLARD_DEFINE_COMPONENT(UpdatedCutScene,
                         {.fields = {field<&Cut::GM>("GM"),
                                     field<&Cut::Camera>("Camera").required(),
                                     field<&Cut::FinalPoint>("FinalPoint"),
                                     field<&Cut::CameraLookAt>("CameraLookAt"),
                                     field<&Cut::SceneTime>("SceneTime"),
                                     field<&Cut::StillCamera>("StillCamera"),
                                     field<&Cut::MergeScene>("MergeScene"),
                                     field<&Cut::MergedScene>("MergedScene"),
                                     field<&Cut::StartSceneInstruction>("StartSceneInstruction"),
                                     field<&Cut::MiddleScene>("MiddleScene"),
                                     field<&Cut::CarCam>("CarCam"),
                                     field<&Cut::PersonCam>("PersonCam"),
                                     field<&Cut::ShowInfo>("ShowInfo"),
                                     field<&Cut::EnableSt>("EnableSt"),
                                     field<&Cut::DisableSt>("DisableSt"),
                                     field<&Cut::EnableEnd>("EnableEnd"),
                                     field<&Cut::DisableEnd>("DisableEnd"),
                                     field<&Cut::CutScenePanel>("CutScenePanel"),
                                     field<&Cut::CutSceneText>("CutSceneText"),
                                     field<&Cut::TextString>("TextString")},
                          .methods = {method<&Cut::EnableStart>("EnableStart"),
                                      method<&Cut::DisableStart>("DisableStart"),
                                      method<&Cut::EnableLast>("EnableLast"), method<&Cut::DisableLast>("DisableLast"),
                                      method<&Cut::SceneEndFade>("SceneEndFade")}});

namespace {

// What each 16-bit text unit of the caption appends. A character beyond the 16-bit range takes two units, as its
// surrogate pair would: the first appends nothing, so the text on screen is always whole characters.
std::vector<std::string> captionUnits(std::string_view caption) {
    std::vector<std::string> units;
    for (size_t pos = 0; pos < caption.size();) {
        const char32_t codePoint = nextCodePoint(caption, pos);
        if (codePoint >= 0x10000) units.emplace_back();
        units.emplace_back();
        appendCodePoint(units.back(), codePoint);
    }
    return units;
}

void setShown(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects)
        if (object) object->setActive(shown);
}

} // namespace

void UpdatedCutScene::start() {
    GM = engine().findFirstOfType<GameManager>();
    const std::string who = describe();
    if (!GM) {
        // Every step after the glide needs the manager: without one the cut scene stays as it is.
        Log::error(who + " found no active GameManager: the cut scene does not run");
        return;
    }
    if (!Camera) Log::error(who + " has no Camera: nothing glides");
    if (!StillCamera && !FinalPoint) Log::error(who + " glides but has no FinalPoint: the camera stays in place");
    if (SceneTime <= 0.0f) Log::warning(who + " has a SceneTime of " + std::to_string(SceneTime) + ", not positive");
    if (!TextString.empty() && (!CutScenePanel || !CutSceneText))
        Log::error(who + " has a caption but no CutScenePanel or CutSceneText: the caption is typed unseen");
    if (MergeScene && !MergedScene) Log::error(who + " merges but has no MergedScene to show");
    if (!MiddleScene) setMainCameraShown(false);
    startRoutine(SceneEndFade());
}

void UpdatedCutScene::update() {
    if (!Camera) return;
    Transform& camera = Camera->transform();
    if (CameraLookAt) camera.lookAt(CameraLookAt->transform().position(), {0.0f, 1.0f, 0.0f});
    if (StillCamera || !FinalPoint) return;
    // Each frame covers a share of the distance left: the glide slows near the point and never quite reaches it.
    const float deltaTime = time().deltaTime;
    float share = 0.0f;
    if (deltaTime > 0.0f) share = SceneTime > 0.0f ? std::min(deltaTime / SceneTime, 1.0f) : 1.0f;
    camera.setPosition(glm::mix(camera.position(), FinalPoint->transform().position(), share));
}

void UpdatedCutScene::EnableStart() {
    setShown(EnableSt, true);
}

void UpdatedCutScene::DisableStart() {
    setShown(DisableSt, false);
}

void UpdatedCutScene::EnableLast() {
    setShown(EnableEnd, true);
}

void UpdatedCutScene::DisableLast() {
    setShown(DisableEnd, false);
}

// Its waits are in scaled time, so a paused game pauses the cut scene too. The manager is only needed from here
// on, and start found it: it lives as long as the level scene that holds this cut scene.
Routine UpdatedCutScene::SceneEndFade() {
    EnableStart();
    DisableStart();
    if (!TextString.empty()) {
        clearCaption();
        if (CutScenePanel) CutScenePanel->gameObject().setActive(true);
        for (const std::string& unit : captionUnits(TextString)) {
            typeCaptionUnit(unit);
            co_await wait_seconds(kSecondsPerUnit);
        }
    }
    co_await wait_seconds(SceneTime);
    if (!TextString.empty()) {
        if (CutScenePanel) CutScenePanel->gameObject().setActive(false);
        clearCaption();
    }
    // The endings in their order of precedence; with none, the object and its camera stay as they are.
    if (!MergeScene && !StartSceneInstruction && !MiddleScene) co_return;
    GM->ImageFade();
    co_await wait_seconds(kFadeSeconds);
    if (MergeScene)
        endMerge();
    else if (StartSceneInstruction)
        endLevelStart();
    else
        endMiddle();
}

void UpdatedCutScene::typeCaptionUnit(const std::string& unit) {
    if (CutSceneText) CutSceneText->text += unit;
    GM->ButtonClickSound();
}

void UpdatedCutScene::clearCaption() {
    if (CutSceneText) CutSceneText->text.clear();
}

// An object in both end lists ends up hidden.
void UpdatedCutScene::applyEndLists() {
    EnableLast();
    DisableLast();
}

void UpdatedCutScene::endMerge() {
    if (MergedScene) MergedScene->setActive(true);
    applyEndLists();
    removeSelf();
}

// The end lists go twice, around the removal, as the game's design has it; the second pass changes nothing.
void UpdatedCutScene::endLevelStart() {
    applyEndLists();
    if (Camera) Camera->setActive(false);
    if (PersonCam) {
        if (ShowInfo) GM->ShowInfoBox();
        removeSelf();
    }
    if (CarCam) removeSelf();
    applyEndLists();
}

void UpdatedCutScene::endMiddle() {
    if (PersonCam) setMainCameraShown(true);
    applyEndLists();
    removeSelf();
}

// Carried out at the end of the frame; the camera step stops with it.
void UpdatedCutScene::removeSelf() {
    engine().destroy(gameObject());
}

void UpdatedCutScene::setMainCameraShown(bool shown) {
    if (GM->MainCamera) GM->MainCamera->gameObject().setActive(shown);
}
