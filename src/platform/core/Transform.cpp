/*
 * Derives world position and rotation from the local values by recursing up the owner's parents,
 * with nothing cached, and turns world values back into local ones for the setters. The scene
 * object holds the hierarchy, so parent and child lookups go through it. Euler angles are only a
 * conversion at the edges; rotations are kept as quaternions.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace mallard {

glm::quat quatFromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

// The result is one of many equal triples: pitch lies within 90 degrees of level and negative
// angles gain 360, so -30 comes back as 330.
glm::vec3 eulerDegreesFromQuat(const glm::quat& q) {
    // Inverse of y * x * z: pitch from the rotated forward's height, then yaw and roll.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinPitch);
    float y, z;
    if (std::abs(sinPitch) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, yaw and roll turn about the same line and only their
        // combination can be recovered. Yaw takes it all: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    return deg;
}

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
    return owner_.childCount();
}

Transform& Transform::child(int index) const {
    return owner_.child(index).transform();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parent();
    // Undoes the parent's turn first, so that parent times local gives the world value again:
    // parent yaw 90 and world yaw 120 store a local yaw of 30.
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const {
    return eulerDegreesFromQuat(rotation());
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(quatFromEulerDegrees(degrees));
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = quatFromEulerDegrees(degrees);
}

// Scale, rotation and position apply in that order at each level. Unrotated at x = 1 with scale 2,
// local x = 3 becomes 7.
glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    const glm::vec3 inParent = localPosition + localRotation * (localScale * local);
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    const Transform* p = parent();
    // The outermost parent is undone first, the reverse of transformPoint. The division below
    // needs every component of localScale to be non-zero.
    const glm::vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    return (glm::inverse(localRotation) * (inParent - localPosition)) / localScale;
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    glm::vec3 f = glm::normalize(direction);
    glm::vec3 up = worldUp;
    // An up vector along the view line would make the cross product vanish, so another axis stands
    // in: z, or x when the view itself runs near z.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f)
        up = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    setRotation(glm::normalize(glm::quat_cast(glm::mat3(r, u, f))));
}

void Transform::rotate(const glm::vec3& degrees) {
    localRotation = localRotation * quatFromEulerDegrees(degrees);
}

} // namespace mallard
