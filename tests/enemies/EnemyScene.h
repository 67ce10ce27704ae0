#pragma once

#include "support/level/LevelScene.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>

class EnemyAttack;
class HealthBehaviour;
class PlayerHealthBehaviour;

namespace mallard {
class BoxCollider;
class ClipPlayer;
class PhysicsWorld;
class Slider;
} // namespace mallard

namespace mallard::test {

// Level 3 in play with a physics world: enemies as a level's content would carry them (tag "Enemy", a capsule
// controller standing at their position, an audio source, EnemyAttack, HealthBehaviour with a 0-100 slider,
// EnemyAnimations and a model with the three clips), the duck or the mate as targets with their health, and
// walls. The quest of the manager object counts the kills; a dead enemy leaves a "DeadEnemy".
class EnemyScene : public LevelScene {
public:
    EnemyScene();

    struct Enemy {
        SceneObject* object = nullptr;
        EnemyAttack* attack = nullptr;
        HealthBehaviour* health = nullptr;
        Slider* bar = nullptr;
        ClipPlayer* clips = nullptr;
    };
    // An enemy at the position facing +z, dealing 10 per landed attack with the sound "enemy_attack".
    Enemy enemy(const std::string& name, const glm::vec3& position);
    // The duck ("Player") or the mate ("Mate") as a box of the size centred at the position, with its health.
    PlayerHealthBehaviour& target(std::string_view name, const glm::vec3& center, const glm::vec3& size);
    BoxCollider& wall(const std::string& name, const glm::vec3& center, const glm::vec3& size);

    PhysicsWorld& physics() { return *physics_; }
    int kills();
    int deadBodies();
    int sounds(std::string_view clip);

private:
    PhysicsWorld* physics_ = nullptr;
    int startValue_ = 0;
};

} // namespace mallard::test
