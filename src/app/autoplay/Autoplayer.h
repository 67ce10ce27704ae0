#pragma once

#include "app/autoplay/Screen.h"
#include "app/autoplay/Steering.h"
#include "platform/core/Ref.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

class CLManager;
class GameManager;

namespace mallard {

class Button;
class Engine;
class ScriptedInputBackend;

struct AutoplaySettings {
    int levels = 20;                    // level results after which the run ends
    bool idle = false;                  // only confirm panels and press Next: never walk, fly or attack
    double levelTimeoutSeconds = 600.0; // unscaled seconds a stay may last before it counts as lost
    double lingerSeconds = 0.0;         // after a loss, seconds to keep watching before the run ends
    std::FILE* out = stdout;            // one line per level; null for none
};

struct LevelResult {
    int32_t level = 0;
    bool won = false;
    double simulatedSeconds = 0.0; // unscaled time of the stay, panels and cut scenes included
    double wallMilliseconds = 0.0;
    std::optional<int> timerLeft{}; // the level timer as last shown in play: what was left when the level ended
};

// Plays the game as a person would, from what the screen shows: it presses the buttons it sees (it reads their
// labels as the method their binding calls), holds the joystick's axes and the on-screen buttons' names, and
// knows where the things on screen stand (the objective's markers and goal zones, the coins, the enemies, the
// obstacles before the duck). It never calls the game's methods and never moves anything itself. To tell what it
// sees apart it reads which objects the scene wired as the duck, the result panels, the action button and the lock
// picture; the level number of its lines is the one the level selection stored.
class Autoplayer {
public:
    Autoplayer(Engine& engine, ScriptedInputBackend& input, AutoplaySettings settings = {});

    // Sets the input and queues the clicks of the next frame. False once the run is over.
    bool beforeFrame();

    const std::vector<LevelResult>& results() const { return results_; }
    // How often the failure panel came up (each appearance once).
    int failurePanels() const { return failurePanels_; }
    // 0 when every level of the run was won, 1 otherwise.
    int exitCode() const;

private:
    struct Target {
        SceneObject* object = nullptr;
        glm::vec3 position{0.0f};
    };
    struct Targets {
        std::vector<Target> objectives; // markers to reach: checkpoints and goal zones shown now
        std::vector<Target> enemies;
    };

    void think();
    void watchStay(GameManager& manager, const Screen& screen);
    void finishLevel(bool won);
    bool pressPanelButton(const Screen& screen);
    bool chooseLevel(const Screen& screen);
    void closeAdvert();
    void play(GameManager& manager, const Screen& screen);
    void readTimer(const GameManager& manager, const Screen& screen);
    void goTo(const SceneObject& duck, const Target& target, const Screen& screen);
    void fight(const SceneObject& duck, const Target& enemy, const Screen& screen);
    void steer(const StickPush& push);
    void checkProgress(const SceneObject& duck, bool walking);
    void click(const ShownButton& shown);
    void pulse(const char* button);
    void hold(const char* button, bool held);
    void letGo();
    void survey();
    Targets lookAround() const;
    float groundBelow(glm::vec3 point) const;
    double now() const;

    Engine& engine_;
    ScriptedInputBackend& input_;
    AutoplaySettings settings_;
    Steering steering_;
    std::vector<LevelResult> results_;
    int failurePanels_ = 0;
    bool done_ = false;
    double nextThink_ = 0.0;
    double lastClick_ = -1.0;
    std::optional<double> advertSince_;
    std::vector<std::string> pulsed_; // buttons pressed for one frame, let go on the next

    // The stay in the level scene being watched.
    struct Stay {
        Ref<GameManager> manager;
        int32_t level = 0;
        double startSeconds = 0.0;
        std::chrono::steady_clock::time_point startWall;
        bool over = false;
        bool failureShown = false;
        std::optional<int> timerShown{};
    };
    std::optional<Stay> stay_;

    // What the loaded scene holds, learnt when it came.
    struct SceneSurvey {
        double since = 0.0;    // when it came
        Ref<SceneObject> mark; // a root of the scene: gone once another scene replaced it
        Ref<GameManager> manager;
        Ref<CLManager> selector;
        Ref<Button> actionButton;                 // the checkpoints' shared action button
        std::vector<Ref<SceneObject>> objectives; // checkpoints and goal zones, shown or not
        std::vector<Ref<SceneObject>> enemies;
    };
    SceneSurvey scene_;
    std::optional<double> lostAt_;
    double lastResultAt_ = 0.0; // or the run's start

    // Walking: the detour side, the place and time of the last progress, a stand after an action.
    float detourSign_ = 1.0f;
    glm::vec3 lastPlace_{0.0f};
    double lastPlaceTime_ = 0.0;
    double standUntil_ = 0.0;
    double unstickUntil_ = 0.0;
};

} // namespace mallard
