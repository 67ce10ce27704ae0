#pragma once

#include "platform/core/Service.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/private/BroadphaseGrid.h"
#include "platform/physics/private/Narrow.h"
#include "platform/physics/private/TriggerTracker.h"

#include <optional>
#include <vector>

namespace mallard {

// A solid piece near a query, with the object it belongs to.
struct Solid {
    SolidShape shape;
    Aabb bounds;
    SceneObject* object = nullptr;
};

// The collision world: colliders, character controllers and ground in a uniform grid, with exact tests.
// Its physics step (phase 3) reads where every moving body is from its transform, then updates trigger
// overlaps and reports them after the step to both objects: enter on the first step with overlap, stay on
// each later one, exit on the step it ends. A trigger reports character controllers and colliders not
// marked static; two triggers do not report each other, nor do a body and a trigger on one object.
class PhysicsWorld : public Service {
public:
    struct Settings {
        float cellSize = 2.0f; // grid cell in x and z, metres
        // Boxes that are not turned are tested as such, without rotating into their frame: the same answers,
        // sooner. Off only to check that claim against the general tests.
        bool alignedBoxShortcut = true;
    };

    PhysicsWorld();
    explicit PhysicsWorld(Settings settings);
    ~PhysicsWorld() override;

    PhysicsSlot physicsSlot() const override { return PhysicsSlot::Collisions; }
    void physicsStep(Engine& engine) override;

    // The nearest solid hit along the ray within maxDistance, skipping colliders that contain the origin and
    // every trigger. A zero direction or a negative distance hits nothing.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;
    // The same for a sphere of the radius moved along the ray, skipping colliders it overlaps at the start.
    std::optional<RaycastHit> sphereCast(const glm::vec3& origin, const glm::vec3& direction, float radius,
                                         float maxDistance) const;

    // Reads where every moving body is from its transform now (the physics step does this each frame).
    void syncTransforms();

    // Bookkeeping of the physics components.
    BodyId add(PhysicsBody& owner, const BodyFlags& flags, const BodyShape& shape);
    void remove(BodyId id);
    void move(BodyId id, const BodyShape& shape);
    // Every solid piece (ground triangles included) whose bounds meet the region, except those of exclude.
    void gatherSolids(const Aabb& region, const SceneObject* exclude, std::vector<Solid>& out) const;
    // Room for the solids of one character move, kept so that steady moves allocate nothing (moves never nest).
    std::vector<Solid>& moveScratch() const { return moveSolids_; }
    size_t bodyCount() const { return bodyCount_; }

private:
    struct Body {
        BodyShape shape;
        SolidShape solid; // the shape as the exact tests take it (unused for ground)
        PhysicsBody* owner = nullptr;
        SceneObject* object = nullptr; // the owner's, kept beside it: queries compare it for every candidate
        BodyFlags flags;
        uint32_t generation = 0;
        uint32_t triggerSlot = 0; // a trigger's place in triggers_, so that removing it costs no search
        bool alive = false;
    };

    std::optional<RaycastHit> cast(SweepQuery query) const;
    void walkCells(const SweepQuery& query, std::optional<RaycastHit>& best) const;
    void marchPieces(const SweepQuery& query, std::optional<RaycastHit>& best) const;
    void castBody(uint32_t index, const SweepQuery& query, const Aabb& region, std::optional<RaycastHit>& best) const;
    void castGround(uint32_t index, const SweepQuery& query, const Aabb& region, std::optional<RaycastHit>& best) const;
    void setShape(uint32_t index, const BodyShape& shape);
    void dropTrigger(uint32_t slot);
    void growWorldBounds(const Aabb& bounds);
    BroadphaseGrid& gridOf(const BodyFlags& flags);
    // Visits the solid bodies (static and moving) whose cells meet the region.
    template <class Visit> void querySolids(const Aabb& region, Visit visit) const {
        staticGrid_.query(region, visit);
        movingGrid_.query(region, visit);
    }
    bool reportsTo(uint32_t trigger, uint32_t other) const;
    void updateTriggers();
    void dispatch();

    Settings settings_;
    // Three grids, so that each query walks only what it can meet: solids that never move, bodies that may
    // move (the only ones triggers report), and triggers.
    BroadphaseGrid staticGrid_;
    BroadphaseGrid movingGrid_;
    BroadphaseGrid triggerGrid_;
    std::vector<Body> bodies_;
    // Beside the bodies, per body index, so that queries reject most candidates without touching a Body.
    std::vector<Aabb> bounds_;
    mutable std::vector<uint32_t> castStamps_; // the cast that last tested each body
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> triggers_; // indices of trigger bodies, in no particular order
    size_t bodyCount_ = 0;
    TriggerTracker tracker_;
    // Kept from step to step, so that a steady step allocates nothing.
    std::vector<uint64_t> triggerPairs_;
    std::vector<TriggerTracker::Change> triggerChanges_;
    struct TriggerEvent;
    std::vector<TriggerEvent> triggerEvents_;
    mutable std::vector<Solid> moveSolids_;
    Aabb worldBounds_; // grows to hold every body that was ever in the world
    bool hasWorldBounds_ = false;
    mutable std::vector<Triangle> triangles_; // scratch for ground queries
    mutable uint32_t castCount_ = 0;
    mutable std::vector<uint32_t> groundsOverlappingStart_;
    mutable std::vector<uint32_t> grounds_; // ground bodies along the current ray
};

} // namespace mallard
