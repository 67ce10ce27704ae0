/*
 * Copies shapes into a Bullet collision world and answers queries about them, so that the results
 * can be held against another collision layer. The public add methods build a Bullet shape and
 * hand it to Impl::add, which returns the index that hits report and that distance, advance and
 * overlaps take. Ray casts, sweeps and overlap tests go through the collision world, while
 * distance runs Bullet's GJK detector on one pair of convex shapes and advance repeats distance
 * along a path. The objects, shapes and convex lists grow in step and are emptied together by
 * clear, after which indices start again from 0.
 */
#include "BulletReference.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

namespace mallard::test {

namespace {

btVector3 bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Turns local +y onto the axis.
btQuaternion alongY(const glm::vec3& axis) {
    const float len = glm::length(axis);
    // An axis without length, as of a capsule whose ends meet, has no direction, and dividing by
    // its length would put NaN into the rotation.
    if (len < 1e-9f) return btQuaternion::getIdentity();
    return shortestArcQuat(btVector3(0, 1, 0), bt(axis / len));
}

btTransform placeOf(const Box& b) {
    const glm::mat3& m = b.axes;
    // glm indexes by column and btMatrix3x3 takes its values row by row, so the first three values
    // are the x parts of the three axes.
    btMatrix3x3 basis(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
    return btTransform(basis, bt(b.center));
}

// Keeps the smallest signed distance among the reported contacts. It starts at 1e30, so a pair
// without contacts reads as far apart.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    float deepest = 1e30f;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        deepest = std::min(deepest, static_cast<float>(cp.getDistance()));
        return 0;
    }
};

} // namespace

// The dispatcher and the world keep pointers to the members declared above them, so this order of
// declaration matters for both construction and destruction.
struct BulletReference::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btConvexShape>> triangleShapes; // convex copies of one-triangle meshes
    std::vector<const btConvexShape*> convex;                   // per object, for distances

    // The world and the object keep raw pointers to what the lists own. Shape and object live on
    // the heap, so those pointers stay good when the lists grow.
    int add(std::unique_ptr<btCollisionShape> shape, const btTransform& place) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(place);
        // The size before the push is the index the object is about to get, which raycast and
        // sweep read back from the object they hit.
        object->setUserIndex(static_cast<int>(objects.size()));
        world.addCollisionObject(object.get());
        // Read before the shape is moved away on the next line. A triangle mesh is not convex, so
        // it gets a null entry here.
        convex.push_back(shape->isConvex() ? static_cast<const btConvexShape*>(shape.get()) : nullptr);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
        return static_cast<int>(objects.size()) - 1;
    }

    bool overlaps(btCollisionShape& shape, const btTransform& place, int index) {
        btCollisionObject query;
        query.setCollisionShape(&shape);
        query.setWorldTransform(place);
        OverlapCallback callback;
        world.contactPairTest(&query, objects.at(static_cast<size_t>(index)).get(), callback);
        // Bullet can report contacts for shapes that are still slightly apart, so the sign of the
        // distance decides. Touching at exactly 0 counts as overlap.
        return callback.deepest <= 0.0f;
    }
};

BulletReference::BulletReference() : impl_(std::make_unique<Impl>()) {}

BulletReference::~BulletReference() {
    // The world outlives the object list when members are destroyed, and its destructor still
    // walks its objects, so they have to be taken out first.
    clear();
}

// Goes from user to used: the world lets go of the objects, then objects, shapes and meshes are
// freed in that order.
void BulletReference::clear() {
    for (auto& o : impl_->objects)
        impl_->world.removeCollisionObject(o.get());
    impl_->objects.clear();
    impl_->shapes.clear();
    impl_->meshes.clear();
    impl_->triangleShapes.clear();
    impl_->convex.clear();
}

int BulletReference::add(const Box& box) {
    auto shape = std::make_unique<btBoxShape>(bt(box.halfExtents));
    shape->setMargin(0.0f); // keeps the outer size and makes the corners sharp
    return impl_->add(std::move(shape), placeOf(box));
}

int BulletReference::add(const Sphere& sphere) {
    return impl_->add(std::make_unique<btSphereShape>(sphere.radius),
                      btTransform(btQuaternion::getIdentity(), bt(sphere.center)));
}

int BulletReference::add(const Capsule& c) {
    const glm::vec3 axis = c.b - c.a;
    // Bullet's capsule height runs between the cap centres. Ends at (0, 0, 0) and (0, 2, 0) with
    // radius 0.5 give height 2, centre (0, 1, 0) and 3 from tip to tip.
    return impl_->add(std::make_unique<btCapsuleShape>(c.radius, glm::length(axis)),
                      btTransform(alongY(axis), bt((c.a + c.b) * 0.5f)));
}

int BulletReference::add(const std::vector<Triangle>& triangles) {
    auto mesh = std::make_unique<btTriangleMesh>();
    for (const Triangle& t : triangles)
        mesh->addTriangle(bt(t.a), bt(t.b), bt(t.c));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    shape->setMargin(0.0f);
    // The shape refers to the mesh without copying it, so the mesh is kept until clear.
    impl_->meshes.push_back(std::move(mesh));
    const int index = impl_->add(std::move(shape), btTransform::getIdentity());
    if (triangles.size() == 1) {
        const Triangle& t = triangles.front();
        auto triangle = std::make_unique<btTriangleShape>(bt(t.a), bt(t.b), bt(t.c));
        triangle->setMargin(0.0f);
        // Replaces the null entry that Impl::add has just pushed, so that distance and advance
        // accept a single triangle.
        impl_->convex.back() = triangle.get();
        impl_->triangleShapes.push_back(std::move(triangle));
    }
    return index;
}

std::optional<BulletReference::Hit> BulletReference::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                             float maxDistance) const {
    // Bullet casts along a segment and returns a fraction of it. With maxDistance 10 a fraction of
    // 0.25 becomes 2.5, which is a true distance if direction has unit length.
    const btVector3 from = bt(origin), to = bt(origin + direction * maxDistance);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; // the accurate one
    impl_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return Hit{callback.m_closestHitFraction * maxDistance, toGlm(callback.m_hitNormalWorld.normalized()),
               callback.m_collisionObject->getUserIndex()};
}

std::optional<BulletReference::Hit> BulletReference::sweep(const glm::vec3& origin, float halfHeight, float radius,
                                                           const glm::vec3& direction, float maxDistance) const {
    btSphereShape sphere(radius);
    btCapsuleShape capsule(radius, 2.0f * halfHeight);
    const btConvexShape* shape = halfHeight > 0.0f ? static_cast<btConvexShape*>(&capsule) : &sphere;
    const btTransform from(btQuaternion::getIdentity(), bt(origin));
    const btTransform to(btQuaternion::getIdentity(), bt(origin + direction * maxDistance));
    btCollisionWorld::ClosestConvexResultCallback callback(from.getOrigin(), to.getOrigin());
    impl_->world.convexSweepTest(shape, from, to, callback, 0.0f);
    if (!callback.hasHit()) return std::nullopt;
    return Hit{callback.m_closestHitFraction * maxDistance, toGlm(callback.m_hitNormalWorld.normalized()),
               callback.m_hitCollisionObject->getUserIndex()};
}

float BulletReference::distance(const glm::vec3& center, float halfHeight, float radius, int object) const {
    btSphereShape sphere(radius);
    btCapsuleShape capsule(radius, 2.0f * halfHeight);
    const btConvexShape* query = halfHeight > 0.0f ? static_cast<btConvexShape*>(&capsule) : &sphere;
    // A mesh of several triangles has a null entry here, so its index must not be passed.
    const btConvexShape* target = impl_->convex.at(static_cast<size_t>(object));
    btVoronoiSimplexSolver simplex;
    // GJK measures the gap between separate shapes; this solver supplies the negative depth once
    // they overlap.
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(query, target, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), bt(center));
    input.m_transformB = impl_->objects.at(static_cast<size_t>(object))->getWorldTransform();
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    return result.m_hasResult ? static_cast<float>(result.m_distance) : 1e30f;
}

std::optional<float> BulletReference::advance(const glm::vec3& origin, float halfHeight, float radius,
                                              const glm::vec3& direction, float maxDistance, int object) const {
    // Moving by less than the gap cannot make the shapes touch, so each step is safe.
    float t = 0.0f;
    // With direction of unit length and a box face 5 ahead of the query, the first gap moves t to
    // 5, where the next gap is about 0 and 5 is returned. A start in overlap returns 0. The step
    // limit ends paths that creep along a surface, and they count as a miss.
    for (int i = 0; i < 10000 && t <= maxDistance; ++i) {
        const float gap = distance(origin + direction * t, halfHeight, radius, object);
        if (gap < 1e-6f) return t;
        t += gap;
    }
    return std::nullopt;
}

bool BulletReference::overlaps(const Capsule& q, int object) {
    const glm::vec3 axis = q.b - q.a;
    const btTransform place(alongY(axis), bt((q.a + q.b) * 0.5f));
    // Ends this close together make a sphere, for which the rotation in place has no effect.
    if (glm::length(axis) < 1e-6f) {
        btSphereShape sphere(q.radius);
        return impl_->overlaps(sphere, place, object);
    }
    btCapsuleShape capsule(q.radius, glm::length(axis));
    return impl_->overlaps(capsule, place, object);
}

bool BulletReference::overlaps(const Box& q, int object) {
    btBoxShape box(bt(q.halfExtents));
    box.setMargin(0.0f);
    return impl_->overlaps(box, placeOf(q), object);
}

} // namespace mallard::test
