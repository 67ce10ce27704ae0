#pragma once

#include "DuckWorld.h"
#include "SetField.h"

#include <memory>
#include <string>
#include <string_view>

class AttackBehaviour;
class HealthBehaviour;

namespace mallard {
class Animator;
class ClipPlayer;
class RecordingMixer;
} // namespace mallard

namespace mallard::test {

// A duck standing at the origin facing +z with its attacks: the clips "Peck" and "Power" (also animator states
// of layer 1), the sounds "duck_attack" and "duck_power", attack damage 10 and the projectile template
// "Projectile" (a trigger sphere of radius 0.25 with MeleeForward: 6 units per second, 1 s, 25 damage). Enemies
// stand on the floor as capsules with 1000 health and the hit effect "HitSpark".
class CombatWorld : public DuckWorld {
public:
    CombatWorld();

    CharacterController& duck() { return *duck_; }
    AttackBehaviour& attacks() { return *attacks_; }
    ClipPlayer& clips() { return *clips_; }
    Animator& animator() { return *animator_; }

    HealthBehaviour& enemy(const std::string& name, const glm::vec3& position);
    // Presses a touch button for one frame (the frame stepped here), then lets it go.
    void press(const std::string& button);
    int sounds(std::string_view clip) const;
    // The objects named so, roots of the world.
    int count(std::string_view name);
    SceneObject* first(std::string_view name);

    static constexpr int kEnemyHealth = 1000;

private:
    class Templates;

    CharacterController* duck_ = nullptr;
    AttackBehaviour* attacks_ = nullptr;
    ClipPlayer* clips_ = nullptr;
    Animator* animator_ = nullptr;
    RecordingMixer* mixer_ = nullptr;
};

} // namespace mallard::test
