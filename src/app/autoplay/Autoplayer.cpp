#include "app/autoplay/Autoplayer.h"

#include "frontend/CLManager.h"
#include "level_flow/GameManager.h"
#include "level_flow/StoredProgress.h"
#include "objectives/DirectionCheckpoint.h"
#include "objectives/TriggerScript.h"
#include "platform/adsdk/AdScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>

namespace mallard {
namespace {

constexpr double kThinkSeconds = 0.1;       // a player's glance: decisions ten times a second
constexpr double kClickSeconds = 0.5;       // between two clicks, so a panel has gone before the next one
constexpr double kAdvertSeconds = 1.0;      // a full-screen advert is closed after this long
constexpr double kActionStandSeconds = 1.5; // standing still while the duck eats or drinks
constexpr double kStuckSeconds = 1.5;       // no headway for this long: the duck is stuck
constexpr double kUnstickSeconds = 0.8;
constexpr float kHeadway = 0.4f;        // metres the duck must make over kStuckSeconds
constexpr float kEngageDistance = 7.0f; // an enemy this close is fought before the objective
constexpr float kReach = 1.0f;          // a peck lands from this far
constexpr float kShotRange = 5.0f;      // the feather shot is let go from this far
constexpr float kKeepAway = 3.0f;       // enemies strike from 2 m
constexpr float kShotHalfWidth = 0.5f;  // metres to either side of its line that the shot still meets
constexpr float kAirborne = 1.5f;       // a marker this high above its ground is reached by flying
constexpr float kHeightSlack = 0.4f;
constexpr float kNear = 3.0f;

// What a player presses whenever it shows: confirmations and the way on, never Home, Restart, Skip or Rate.
constexpr std::array<std::string_view, 7> kConfirmations = {
    "InfoOK", "TutorialFun", "NotAvilableOff", "NoRate", "Notavailablepopup", "Resume", "PlayLevel"};

float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

template <class Visit> void visitAll(SceneObject& object, Visit& visit) {
    visit(object);
    for (int i = 0; i < object.childCount(); ++i)
        visitAll(object.child(i), visit);
}

bool shown(const Ref<SceneObject>& object) {
    return object && object->activeInHierarchy() && !object->isDestructionPending();
}

const SceneObject* objectOf(const Ref<Image>& image) {
    return image ? &image->gameObject() : nullptr;
}

} // namespace

Autoplayer::Autoplayer(Engine& engine, ScriptedInputBackend& input, AutoplaySettings settings)
    : engine_(engine), input_(input), settings_(settings) {}

double Autoplayer::now() const {
    return engine_.time().unscaledTime;
}

int Autoplayer::exitCode() const {
    const bool allWon = std::ranges::all_of(results_, [](const LevelResult& r) { return r.won; });
    return allWon && static_cast<int>(results_.size()) >= settings_.levels ? 0 : 1;
}

bool Autoplayer::beforeFrame() {
    for (const std::string& button : pulsed_)
        input_.setButton(button, false);
    pulsed_.clear();
    if (done_) return false;
    if (now() + kTimeEpsilon >= nextThink_) {
        nextThink_ = now() + kThinkSeconds;
        think();
    }
    return !done_;
}

void Autoplayer::think() {
    closeAdvert();
    const Screen screen = Screen::read(engine_, engine_.service<UiService>().canvasSize());
    survey();
    GameManager* manager = scene_.manager.get();
    if (manager) watchStay(*manager, screen);
    if ((!stay_ || stay_->over) && !lostAt_ && now() - lastResultAt_ > settings_.levelTimeoutSeconds) {
        // Stuck on the way to a level (a menu it cannot get past): said so, and the run ends unwon.
        if (settings_.out)
            std::fprintf(settings_.out, "autoplay: no level started within %.0f s\n", now() - lastResultAt_);
        lostAt_ = now();
    }
    if (lostAt_ && now() >= *lostAt_ + settings_.lingerSeconds) done_ = true;
    if (done_ || lostAt_) return letGo();
    if (pressPanelButton(screen) || chooseLevel(screen)) return letGo();
    if (manager && !settings_.idle && manager->ButonsCanvas && screen.shows(&manager->ButonsCanvas->gameObject()))
        return play(*manager, screen);
    letGo();
}

// A stay begins with a new manager (each load of the level scene makes one) and ends with its first result.
void Autoplayer::watchStay(GameManager& manager, const Screen& screen) {
    if (!stay_ || stay_->manager.get() != &manager) {
        stay_ = Stay{.manager = &manager,
                     .level = engine_.service<SettingsStore>().getInt(StoredProgress::Level),
                     .startSeconds = now(),
                     .startWall = std::chrono::steady_clock::now()};
        lastPlaceTime_ = now();
    }
    const bool failure = screen.shows(objectOf(manager.FailedBox));
    if (failure && !stay_->failureShown) ++failurePanels_;
    stay_->failureShown = failure;
    if (stay_->over) return;
    if (screen.shows(objectOf(manager.SuccessBox)) || screen.shows(manager.Success_box_1.get()))
        finishLevel(true);
    else if (failure || now() - stay_->startSeconds > settings_.levelTimeoutSeconds)
        finishLevel(false);
}

void Autoplayer::finishLevel(bool won) {
    stay_->over = true;
    const auto wall = std::chrono::steady_clock::now() - stay_->startWall;
    const LevelResult result{.level = stay_->level,
                             .won = won,
                             .simulatedSeconds = now() - stay_->startSeconds,
                             .wallMilliseconds = std::chrono::duration<double, std::milli>(wall).count(),
                             .timerLeft = stay_->timerShown};
    results_.push_back(result);
    lastResultAt_ = now();
    if (settings_.out) {
        std::fprintf(settings_.out, "autoplay: level %d %s, %.1f s simulated, %.0f ms wall", result.level,
                     won ? "won" : "lost", result.simulatedSeconds, result.wallMilliseconds);
        if (result.timerLeft) std::fprintf(settings_.out, ", timer at %d s", *result.timerLeft);
        std::fputc('\n', settings_.out);
        std::fflush(settings_.out);
    }
    if (!won)
        lostAt_ = now();
    else if (static_cast<int>(results_.size()) >= settings_.levels)
        done_ = true;
}

bool Autoplayer::pressPanelButton(const Screen& screen) {
    if (stay_ && stay_->over && !lostAt_) {
        if (const ShownButton* next = screen.button("SuccessNext")) {
            click(*next);
            return true;
        }
    }
    for (std::string_view action : kConfirmations) {
        if (const ShownButton* shown = screen.button(action)) {
            click(*shown);
            return true;
        }
    }
    return false;
}

// The level selection: the newest level whose button shows no lock.
bool Autoplayer::chooseLevel(const Screen& screen) {
    const CLManager* selector = scene_.selector.get();
    if (!selector) return false;
    const ShownButton* newest = nullptr;
    for (const ShownButton& shown : screen.buttons()) {
        if (shown.action != "LevelSelect") continue;
        const auto* image = shown.button->getComponent<Image>();
        const bool locked = image && image->sprite.name == selector->lockImage.name;
        if (!locked && (!newest || shown.argument > newest->argument)) newest = &shown;
    }
    if (!newest) return false;
    click(*newest);
    return true;
}

// Headless runs close adverts by time; in the window the player does, with the advert's close button.
void Autoplayer::closeAdvert() {
    auto* ads = engine_.findService<AdScreen>();
    if (!ads || !ads->fullScreen()) {
        advertSince_.reset();
        return;
    }
    if (!advertSince_) advertSince_ = now();
    if (now() - *advertSince_ >= kAdvertSeconds) ads->closeFullScreen();
}

void Autoplayer::play(GameManager& manager, const Screen& screen) {
    readTimer(manager, screen);
    SceneObject* duck = manager.Player.get();
    if (!duck) return letGo();
    if (const ShownButton* action = screen.button(scene_.actionButton.get())) {
        click(*action);
        standUntil_ = now() + kActionStandSeconds;
    }
    if (now() < standUntil_) return letGo();
    const Targets targets = lookAround();
    const glm::vec3 at = duck->transform().position();
    const auto nearest = [&](const std::vector<Target>& list) -> const Target* {
        const Target* best = nullptr;
        for (const Target& t : list)
            if (!best || flatDistance(t.position, at) < flatDistance(best->position, at)) best = &t;
        return best;
    };
    const Target* enemy = nearest(targets.enemies);
    const Target* objective = nearest(targets.objectives);
    if (enemy && (!objective || flatDistance(enemy->position, at) < kEngageDistance))
        fight(*duck, *enemy, screen);
    else if (objective)
        goTo(*duck, *objective, screen);
    else
        letGo();
}

// The level timer as its text shows it; a text that is no whole number (not yet written) is not read.
void Autoplayer::readTimer(const GameManager& manager, const Screen& screen) {
    const Text* timer = manager.TimerText.get();
    if (!timer || !screen.shows(&timer->gameObject())) return;
    int seconds = 0;
    const std::string& shown = timer->text;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), seconds);
    if (error == std::errc{} && end == shown.data() + shown.size()) stay_->timerShown = seconds;
}

void Autoplayer::goTo(const SceneObject& duck, const Target& target, const Screen& screen) {
    const glm::vec3 at = duck.transform().position();
    const bool airborne = target.position.y - groundBelow(target.position) > kAirborne;
    const bool flying = screen.button("f_FlyingOut") != nullptr;
    if (airborne && !flying) {
        if (const ShownButton* takeOff = screen.button("f_Flying")) return click(*takeOff);
    }
    if (!airborne && flying && flatDistance(at, target.position) < kNear) {
        if (const ShownButton* land = screen.button("f_FlyingOut")) return click(*land);
    }
    const float climb = airborne ? target.position.y - at.y : 0.0f;
    hold("FlyUPButton", flying && climb > kHeightSlack && screen.showsControl("FlyUPButton"));
    hold("FlyDownButton", flying && climb < -kHeightSlack && screen.showsControl("FlyDownButton"));
    steer(steering_.toward(engine_.service<PhysicsWorld>(), duck, target.position, target.object, detourSign_));
    checkProgress(duck, true);
}

// The feather shot flies straight and far and meets the enemy whatever the ground does; a peck is for when the
// shot's button is not shown.
void Autoplayer::fight(const SceneObject& duck, const Target& enemy, const Screen& screen) {
    hold("FlyUPButton", false);
    hold("FlyDownButton", false);
    if (const ShownButton* land = screen.button("f_FlyingOut")) return click(*land);
    const float distance = flatDistance(duck.transform().position(), enemy.position);
    const bool shoot = screen.showsControl("Fire2");
    if (distance > (shoot ? kShotRange : kReach)) {
        steer(steering_.toward(engine_.service<PhysicsWorld>(), duck, enemy.position, enemy.object, detourSign_));
        checkProgress(duck, true);
        return;
    }
    // Backing away while facing it keeps the enemy out of its own reach.
    steer(Steering::facing(duck, enemy.position, shoot && distance < kKeepAway ? -1.0f : 0.0f));
    checkProgress(duck, false);
    // Aimed when the enemy's middle is within the shot's half width of the line the duck faces.
    const float aimDegrees = glm::degrees(std::atan2(kShotHalfWidth, std::max(distance, 1.0f)));
    if (std::abs(Steering::turnDegrees(duck, enemy.position)) > aimDegrees) return;
    if (shoot)
        pulse("Fire2");
    else if (screen.showsControl("Fire1"))
        pulse("Fire1");
}

void Autoplayer::steer(const StickPush& push) {
    if (now() < unstickUntil_) {
        // Backing off a wall: turn hard toward the detour side and hop.
        input_.setAxis("Horizontal", detourSign_);
        input_.setAxis("Vertical", 0.3f);
        return;
    }
    input_.setAxis("Horizontal", push.horizontal);
    input_.setAxis("Vertical", push.vertical);
}

void Autoplayer::checkProgress(const SceneObject& duck, bool walking) {
    const glm::vec3 at = duck.transform().position();
    if (!walking || glm::length(at - lastPlace_) >= kHeadway) {
        lastPlace_ = at;
        lastPlaceTime_ = now();
        hold("Jump", false);
        return;
    }
    if (now() - lastPlaceTime_ < kStuckSeconds) return;
    detourSign_ = -detourSign_;
    unstickUntil_ = now() + kUnstickSeconds;
    lastPlaceTime_ = now();
    hold("Jump", true);
}

void Autoplayer::click(const ShownButton& shown) {
    // A scene's first frames show it before its components have started (the selection's locks among them).
    if (now() - lastClick_ < kClickSeconds || now() - scene_.since < kClickSeconds) return;
    lastClick_ = now();
    engine_.service<UiService>().queueClickAt(shown.centre);
}

void Autoplayer::pulse(const char* button) {
    input_.setButton(button, true);
    pulsed_.emplace_back(button);
}

void Autoplayer::hold(const char* button, bool held) {
    input_.setButton(button, held);
}

void Autoplayer::letGo() {
    input_.releaseAll();
}

// What each scene holds is learnt once, when it comes: a root of the last scene is gone once another replaced it.
void Autoplayer::survey() {
    if (scene_.mark) return;
    scene_ = SceneSurvey{};
    scene_.since = now();
    for (SceneObject* root : engine_.roots())
        if (!root->isPersistent()) scene_.mark = root;
    scene_.manager = engine_.findFirstOfType<GameManager>();
    scene_.selector = engine_.findFirstOfType<CLManager>();
    const SceneObject* managerObject = scene_.manager ? &scene_.manager->gameObject() : nullptr;
    auto visit = [&](SceneObject& object) {
        if (object.compareTag("Enemy")) {
            scene_.enemies.emplace_back(&object);
            return;
        }
        const auto* checkpoint = object.getComponent<DirectionCheckpoint>();
        if (checkpoint && checkpoint->ActionButton) scene_.actionButton = checkpoint->ActionButton;
        if (&object != managerObject && (checkpoint || object.getComponent<TriggerScript>()))
            scene_.objectives.emplace_back(&object);
    };
    for (SceneObject* root : engine_.roots())
        visitAll(*root, visit);
}

Autoplayer::Targets Autoplayer::lookAround() const {
    Targets targets;
    const auto add = [](std::vector<Target>& list, const Ref<SceneObject>& object) {
        if (shown(object)) list.push_back({.object = object.get(), .position = object->transform().position()});
    };
    for (const Ref<SceneObject>& objective : scene_.objectives)
        add(targets.objectives, objective);
    for (const Ref<SceneObject>& enemy : scene_.enemies)
        add(targets.enemies, enemy);
    return targets;
}

float Autoplayer::groundBelow(glm::vec3 point) const {
    constexpr float kLookDown = 50.0f;
    const auto hit = engine_.service<PhysicsWorld>().raycast(point, glm::vec3(0, -1, 0), kLookDown);
    return hit ? hit->point.y : point.y - kLookDown;
}

} // namespace mallard
