#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace mallard {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. Forward is +z, up +y, right +x.
// World values are derived through the parents on every read, so moving a parent moves its children at once.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    // World rotation as Euler angles in degrees (x pitch, y yaw, z roll), and back.
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return transformDirection({0, 0, 1}); }
    glm::vec3 up() const { return transformDirection({0, 1, 0}); }
    glm::vec3 right() const { return transformDirection({1, 0, 0}); }

    // Direction from local to world space (rotation only).
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    // Point from local to world space (scale, rotation, position).
    glm::vec3 transformPoint(const glm::vec3& local) const;
    // Point from world to local space.
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    // Turns so that forward points at the target, keeping `worldUp` as close to up as possible.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    // Rotates by Euler angles in degrees about the object's own axes (z, then x, then y).
    void rotate(const glm::vec3& degrees);
    void translate(const glm::vec3& worldOffset) { setPosition(position() + worldOffset); }

    Transform* parent() const;
    int childCount() const;
    // Child i in the parent's order.
    Transform& child(int index) const;

private:
    SceneObject& owner_;
};

// Euler degrees as stored in files (applied z, x, y like the editor) to a quaternion, and back.
glm::quat quatFromEulerDegrees(const glm::vec3& degrees);
glm::vec3 eulerDegreesFromQuat(const glm::quat& rotation);

} // namespace mallard
