#pragma once

#include <functional>
#include <string>

namespace mallard {

class Engine;

// Plays through every screen a player can reach in the shipped scenes, as the game's own operations lead there:
// the boot screen, the main menu with its settings, exit dialog and popup, the loading screen after it, the level
// selection, the loading screen before a level, and in each of the twenty levels the opening caption, the
// objective, play (flying, at an action spot, drinking), pause, settings over pause, skip, rate, the no-video popup,
// failure and success; and the tutorial's pages. `visit` is called at each with the scene's and the state's names,
// while the engine shows that state. The engine must have the game's services and the shipped scene files.
class ScreenWalk {
public:
    using Visit = std::function<void(const std::string& scene, const std::string& state)>;
    ScreenWalk(Engine& engine, Visit visit) : engine_(engine), visit_(std::move(visit)) {}

    // False (with a line on stderr) when a scene could not be reached.
    bool run();

private:
    bool frontEnd();
    bool level(int index);
    bool levelEnd(int index, bool success);
    bool tutorial();
    bool loadLevel(int index, bool tutorialSeen);
    // Ticks scaled seconds at a fixed step; full-screen adverts are closed as a player would.
    void seconds(float s);
    // Ticks until the condition holds, at most `limit` seconds; false (with a line on stderr) if it never does.
    bool until(const std::function<bool()>& done, float limit, const std::string& what);
    void shot(const std::string& state);

    Engine& engine_;
    Visit visit_;
    std::string scene_;
};

} // namespace mallard
