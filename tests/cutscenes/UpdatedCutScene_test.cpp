#include "cutscenes/UpdatedCutScene.h"

#include "cutscenes/CutscenesTypes.h"
#include "level_flow/GameManager.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "support/level/LevelScene.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using mallard::test::LevelScene;
using mallard::test::LevelSceneOptions;

namespace {

constexpr double kTimeTolerance = 1e-4;

bool shown(SceneObject& object) {
    return object.activeSelf();
}

// Level 0 in the level scene, whose content root carries one cut scene: its camera (a child, as authored) 20 units
// short of its final point, and a caption panel on the HUD. Level 0 has no opening camera move of its own, so the
// cut scene starts in the first frame, when start-up activates the root.
struct CutSceneLevel {
    explicit CutSceneLevel(float dt = 1.0f / 60.0f) : scene(options(dt)) {
        scene.storeLevel(0);
        Engine& engine = scene.engine();
        SceneObject& root = scene.find("Level0");
        object = &engine.createObject("CutScene", &root);
        cut = &object->addComponent<UpdatedCutScene>();
        camera = &engine.createObject("CutSceneCamera", &*object);
        camera->addComponent<Camera>();
        camera->transform().setPosition({0.0f, 5.0f, -10.0f});
        finalPoint = &engine.createObject("FinalPoint", &root);
        finalPoint->transform().setPosition({0.0f, 5.0f, 10.0f});
        SceneObject& panelObject = engine.createObject("CaptionPanel", &scene.find("HUD"));
        panelObject.setActive(false);
        cut->Camera = camera;
        cut->FinalPoint = finalPoint;
        cut->SceneTime = 2.0f;
        cut->CutScenePanel = &panelObject.addComponent<Image>();
        cut->CutSceneText = &engine.createObject("CaptionText", &panelObject).addComponent<Text>();
    }

    static LevelSceneOptions options(float dt) {
        LevelSceneOptions made;
        made.dt = dt;
        return made;
    }
    GameManager& gm() { return scene.manager(); }
    SceneObject& mainCamera() { return gm().MainCamera->gameObject(); }
    SceneObject& panel() { return cut->CutScenePanel->gameObject(); }
    SceneObject& fadeCover() { return gm().FadeImage->gameObject(); }
    const std::string& caption() { return cut->CutSceneText->text; }
    size_t clicks() { return scene.audio().oneShots("button_click").size(); }
    // Removal frees the object (and its camera, a child) at the end of the frame: the refs then read false.
    bool removed() { return !object; }
    bool cameraShown() { return camera && shown(*camera); }
    SceneObject& prop(const std::string& name) { return scene.engine().createObject(name, &scene.find("Level0")); }

    // Steps until the condition holds; returns the scaled time then, or fails after a minute of frames.
    double stepUntil(const std::function<bool()>& condition) {
        const int limit = static_cast<int>(60.0 / scene.dt());
        for (int i = 0; i < limit && !condition(); ++i)
            scene.step();
        EXPECT_TRUE(condition()) << "not reached within 60 s";
        return scene.now();
    }

    LevelScene scene;
    Ref<SceneObject> object;
    Ref<UpdatedCutScene> cut;
    Ref<SceneObject> camera;
    SceneObject* finalPoint = nullptr;
};

TEST(CutSceneStartTest, TakesOverTheViewAndAppliesTheStartLists) {
    CutSceneLevel level;
    SceneObject& shownAtStart = level.prop("ShownAtStart");
    shownAtStart.setActive(false);
    SceneObject& hiddenAtStart = level.prop("HiddenAtStart");
    SceneObject& inBoth = level.prop("InBothStartLists");
    level.cut->EnableSt = {&shownAtStart, &inBoth};
    level.cut->DisableSt = {&hiddenAtStart, &inBoth};
    level.scene.step();
    EXPECT_EQ(level.cut->GM.get(), &level.gm());
    EXPECT_FALSE(shown(level.mainCamera()));
    EXPECT_TRUE(shown(shownAtStart));
    EXPECT_FALSE(shown(hiddenAtStart));
    EXPECT_FALSE(shown(inBoth));
}

TEST(CutSceneCaptionTest, AnEmptyCaptionShowsNoPanelAndHoldsAtOnce) {
    CutSceneLevel level;
    level.cut->MiddleScene = true; // the fade that follows the hold marks its end
    level.scene.step();
    const double started = level.scene.now();
    bool panelSeen = false;
    const double faded = level.stepUntil([&] {
        panelSeen = panelSeen || shown(level.panel());
        return shown(level.fadeCover());
    });
    EXPECT_FALSE(panelSeen);
    EXPECT_EQ(level.clicks(), 0u);
    EXPECT_NEAR(faded - started, level.cut->SceneTime, kTimeTolerance);
}

// 25 units at 0.04 s each, one per frame at most: at 100 fps that is exactly 1 s; at 60 fps each unit takes three
// frames (1.25 s); at 20 and 10 fps one frame each (1.25 s and 2.5 s).
TEST(CutSceneCaptionTest, TypesOneUnitPerWaitWithAClickEachBeforeTheHold) {
    const std::string text = "Find the nest by the lake";
    ASSERT_EQ(text.size(), 25u);
    const struct {
        float dt;
        double typingSeconds;
    } cases[] = {{1.0f / 60.0f, 1.25}, {0.01f, 1.0}, {0.05f, 1.25}, {0.1f, 2.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        CutSceneLevel level(c.dt);
        level.cut->TextString = text;
        level.cut->SceneTime = 0.5f;
        level.scene.step();
        const double started = level.scene.now();
        EXPECT_TRUE(shown(level.panel()));
        EXPECT_EQ(level.caption(), "F");
        size_t typed = 1;
        double typedAll = 0.0;
        while (shown(level.panel())) {
            level.scene.step();
            if (!shown(level.panel())) break;
            ASSERT_LE(level.caption().size(), typed + 1) << "more than one unit in a frame";
            typed = level.caption().size();
            EXPECT_EQ(level.caption(), text.substr(0, typed));
            EXPECT_EQ(level.clicks(), typed);
            if (typed < text.size()) typedAll = level.scene.now();
        }
        const double held = level.scene.now();
        EXPECT_GE(held - started, 1.0 + level.cut->SceneTime - kTimeTolerance);
        EXPECT_NEAR(held - started, c.typingSeconds + level.cut->SceneTime, kTimeTolerance);
        EXPECT_GT(held - typedAll, level.cut->SceneTime);
        EXPECT_EQ(level.caption(), "");
        EXPECT_EQ(level.clicks(), text.size());
    }
}

// A character beyond 16 bits is two units, as in the game's own strings; the text on screen stays whole characters.
TEST(CutSceneCaptionTest, ACharacterBeyondSixteenBitsTakesTwoUnits) {
    CutSceneLevel level(0.05f);
    level.cut->TextString = "a\xF0\x9F\xA6\x86";
    level.scene.step(2);
    EXPECT_EQ(level.caption(), "a");
    EXPECT_EQ(level.clicks(), 2u);
    level.scene.step();
    EXPECT_EQ(level.caption(), "a\xF0\x9F\xA6\x86");
    EXPECT_EQ(level.clicks(), 3u);
}

TEST(CutSceneCameraTest, GlidesASharePerFrameTowardTheFinalPointAndNeverArrives) {
    CutSceneLevel level;
    const float dt = level.scene.dt();
    const glm::vec3 from = level.camera->transform().position();
    const glm::vec3 to = level.finalPoint->transform().position();
    const int frames = static_cast<int>(std::lround(level.cut->SceneTime / dt));
    level.scene.step(frames);
    const float covered = glm::distance(from, level.camera->transform().position()) / glm::distance(from, to);
    EXPECT_NEAR(covered, 1.0 - std::pow(1.0 - dt / level.cut->SceneTime, frames), 1e-4);
    EXPECT_NEAR(covered, 0.63, 0.01);
    // Still gliding long after the routine has ended (no ending flag), yet never there.
    level.scene.step(static_cast<int>(10.0f / dt));
    const glm::vec3 late = level.camera->transform().position();
    level.scene.step();
    EXPECT_GT(glm::distance(late, level.camera->transform().position()), 0.0f);
    EXPECT_GT(glm::distance(level.camera->transform().position(), to), 0.0f);
}

TEST(CutSceneCameraTest, AStillCameraStaysAndKeepsTurningToItsTarget) {
    CutSceneLevel level;
    SceneObject& target = level.prop("LookAt");
    target.transform().setPosition({8.0f, 5.0f, -10.0f});
    level.cut->CameraLookAt = &target;
    level.cut->StillCamera = true;
    const glm::vec3 place = level.camera->transform().position();
    const auto facesTarget = [&] {
        const glm::vec3 towards = glm::normalize(target.transform().position() - place);
        return glm::dot(level.camera->transform().forward(), towards) > 0.9999f;
    };
    level.scene.step();
    EXPECT_TRUE(facesTarget());
    target.transform().setPosition({0.0f, 0.0f, 0.0f});
    level.scene.step(30);
    EXPECT_TRUE(facesTarget());
    EXPECT_EQ(level.camera->transform().position(), place);
}

// With none of the three ending flags the hold ends the cut scene: no fade, the object and its camera stay, the
// glide goes on and the main camera, hidden at the start, stays hidden.
TEST(CutSceneEndingTest, WithoutAnEndingFlagNothingFollowsTheHold) {
    CutSceneLevel level;
    level.scene.stepUntil(level.cut->SceneTime + 3.0);
    EXPECT_FALSE(shown(level.fadeCover()));
    EXPECT_FALSE(level.removed());
    EXPECT_TRUE(level.cameraShown());
    EXPECT_FALSE(shown(level.mainCamera()));
}

// The first set flag of MergeScene, StartSceneInstruction and MiddleScene chooses the ending, 1 s after the fade
// starts; every ending applies the end lists.
TEST(CutSceneEndingTest, MergeWinsOverLevelStartWhichWinsOverMidLevel) {
    enum class Ending { Merge, LevelStart, Middle };
    const struct {
        bool merge, levelStart, middle;
        Ending expected;
    } cases[] = {
        {true, true, true, Ending::Merge},       {true, false, false, Ending::Merge},
        {false, true, true, Ending::LevelStart}, {false, true, false, Ending::LevelStart},
        {false, false, true, Ending::Middle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.expected) * 10 + c.merge * 4 + c.levelStart * 2 + c.middle);
        CutSceneLevel level;
        SceneObject& merged = level.prop("Merged");
        merged.setActive(false);
        SceneObject& shownAtEnd = level.prop("ShownAtEnd");
        shownAtEnd.setActive(false);
        SceneObject& hiddenAtEnd = level.prop("HiddenAtEnd");
        SceneObject& inBoth = level.prop("InBothEndLists");
        level.cut->MergedScene = &merged;
        level.cut->EnableEnd = {&shownAtEnd, &inBoth};
        level.cut->DisableEnd = {&hiddenAtEnd, &inBoth};
        level.cut->MergeScene = c.merge;
        level.cut->StartSceneInstruction = c.levelStart;
        level.cut->MiddleScene = c.middle;
        const double fadeStarted = level.stepUntil([&] { return shown(level.fadeCover()); });
        const double ended = level.stepUntil([&] { return shown(shownAtEnd); });
        EXPECT_NEAR(ended - fadeStarted, UpdatedCutScene::kFadeSeconds, kTimeTolerance);
        EXPECT_FALSE(shown(hiddenAtEnd));
        EXPECT_FALSE(shown(inBoth));
        EXPECT_EQ(shown(merged), c.expected == Ending::Merge);
        // Ending 2 without PersonCam or CarCam keeps the object, its camera hidden; the others remove it.
        EXPECT_EQ(level.removed(), c.expected != Ending::LevelStart);
        if (c.expected == Ending::LevelStart) {
            EXPECT_FALSE(level.cameraShown());
        }
        EXPECT_EQ(shown(level.mainCamera()), c.middle) << "only a mid-level scene leaves the main camera on";
    }
}

TEST(CutSceneEndingTest, LevelStartWithPersonCamAndShowInfoOpensTheInfoBoxRightAfterTheFadeWait) {
    const struct {
        bool personCam, showInfo, carCam;
        bool infoBox, removed;
    } cases[] = {
        {true, true, false, true, true},
        {true, false, false, false, true},
        {false, true, false, false, false},
        {false, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.personCam * 4 + c.showInfo * 2 + c.carCam);
        CutSceneLevel level;
        level.cut->StartSceneInstruction = true;
        level.cut->PersonCam = c.personCam;
        level.cut->ShowInfo = c.showInfo;
        level.cut->CarCam = c.carCam;
        const double fadeStarted = level.stepUntil([&] { return shown(level.fadeCover()); });
        const double ended = level.stepUntil([&] { return !level.cameraShown(); });
        EXPECT_NEAR(ended - fadeStarted, UpdatedCutScene::kFadeSeconds, kTimeTolerance);
        SceneObject& infoBox = level.gm().InfoBox->gameObject();
        EXPECT_EQ(shown(infoBox), c.infoBox);
        EXPECT_EQ(level.scene.engine().time().timeScale, c.infoBox ? 0.0f : 1.0f);
        EXPECT_EQ(shown(level.mainCamera()), c.infoBox) << "the info box brings the main camera back";
        EXPECT_EQ(level.removed(), c.removed);
    }
}

TEST(CutSceneEndingTest, AMidLevelSceneLeavesTheMainCameraOnThroughout) {
    CutSceneLevel level;
    level.cut->MiddleScene = true;
    level.cut->TextString = "Chase the wasps away";
    bool alwaysOn = true;
    level.stepUntil([&] {
        alwaysOn = alwaysOn && shown(level.mainCamera());
        return level.removed();
    });
    EXPECT_TRUE(alwaysOn);
    EXPECT_TRUE(shown(level.mainCamera()));
}

TEST(CutSceneEndingTest, AMidLevelSceneSwitchesTheMainCameraBackOnOnlyWithPersonCam) {
    for (const bool personCam : {true, false}) {
        SCOPED_TRACE(personCam);
        CutSceneLevel level;
        level.cut->MiddleScene = true;
        level.cut->PersonCam = personCam;
        level.scene.step();
        level.mainCamera().setActive(false); // as another camera switch in the level would
        level.stepUntil([&] { return level.removed(); });
        EXPECT_EQ(shown(level.mainCamera()), personCam);
    }
}

// Deactivated while typing, the routine stops there for good; shown again, only the glide resumes, and the start
// step does not run a second time.
TEST(CutSceneLifecycleTest, DeactivationStopsTheRoutineForGood) {
    CutSceneLevel level;
    level.cut->TextString = "Follow the river";
    level.cut->MiddleScene = true;
    level.scene.step(12); // four units at three frames each
    ASSERT_EQ(level.caption(), "Foll");
    level.object->setActive(false);
    level.scene.step(60);
    const glm::vec3 parked = level.camera->transform().position();
    level.object->setActive(true);
    level.scene.stepUntil(level.scene.now() + 10.0);
    EXPECT_EQ(level.caption(), "Foll");
    EXPECT_EQ(level.clicks(), 4u);
    EXPECT_TRUE(shown(level.panel()));
    EXPECT_FALSE(shown(level.fadeCover()));
    EXPECT_FALSE(level.removed());
    EXPECT_GT(glm::distance(parked, level.camera->transform().position()), 1.0f);
}

TEST(CutSceneLifecycleTest, WithoutAGameManagerItSaysSoAndStaysAsItIs) {
    test::World world;
    SceneObject& object = world.object("CutScene");
    auto& cut = object.addComponent<UpdatedCutScene>();
    cut.Camera = &world.object("Camera");
    cut.StillCamera = true;
    cut.StartSceneInstruction = true;
    world.step(120);
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{"UpdatedCutScene on \"CutScene\" found no active "
                                                             "GameManager: the cut scene does not run"});
    EXPECT_FALSE(object.isDestroyed());
    EXPECT_TRUE(cut.Camera->activeSelf());
}

// Scene files and button bindings find them by these exact names, in the order the level designers know.
TEST(CutSceneTypeTest, RegistersItsFieldsInOrderAndItsOperationsByName) {
    TypeRegistry registry;
    registerCutscenesTypes(registry);
    const TypeInfo* type = registry.find("UpdatedCutScene");
    ASSERT_TRUE(type);
    std::vector<std::string> fields;
    for (const FieldInfo& field : type->fields)
        fields.push_back(field.name);
    EXPECT_EQ(fields, (std::vector<std::string>{"GM",           "Camera",      "FinalPoint",
                                                "CameraLookAt", "SceneTime",   "StillCamera",
                                                "MergeScene",   "MergedScene", "StartSceneInstruction",
                                                "MiddleScene",  "CarCam",      "PersonCam",
                                                "ShowInfo",     "EnableSt",    "DisableSt",
                                                "EnableEnd",    "DisableEnd",  "CutScenePanel",
                                                "CutSceneText", "TextString"}));
    for (const char* name : {"EnableStart", "DisableStart", "EnableLast", "DisableLast", "SceneEndFade"})
        EXPECT_TRUE(type->findMethod(name)) << name;
}

} // namespace
