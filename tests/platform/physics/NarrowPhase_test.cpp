/*
 * Draws random shapes and queries, runs the exact sweep and overlap code on them, and checks each
 * answer against a Bullet reference holding the same shape. A case passes from randomShape to
 * aimedQuery, then through the startsClear and grazes filters, and what is left is compared and
 * counted in a Tally. The filters use the code under test themselves, so the counts are checked at
 * the end to show that enough cases, with a fair mix of hits and misses, were really compared.
 * Each test makes its own generator, so running one alone gives it the same cases as running them
 * all.
 */
#include "BulletReference.h"
#include "platform/physics/private/Closest.h"
#include "platform/physics/private/Narrow.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

// Our exact tests against Bullet on randomized cases with a fixed seed: same hit or miss, distances within a
// small tolerance. Cases within a hair of touching (where either side may round the other way) are left out,
// as are queries that start overlapping the shape (ours skip those by design).

using namespace mallard;
using mallard::test::BulletReference;

namespace {

constexpr int kCases = 1000;
constexpr float kHair = 2e-3f; // nearer than this to a grazing contact: either answer is right
constexpr float kDistanceTolerance = 1e-3f;
constexpr int kMaxReports = 5;

struct Random {
    std::mt19937 rng{20240611u};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    glm::vec3 inCube(float half) { return {uniform(-half, half), uniform(-half, half), uniform(-half, half)}; }
    // Draws points in the cube and keeps those inside the unit ball, so that directions come out
    // evenly spread. Scaling every cube point would crowd them towards the corners: (1, 1, 1) has
    // length 1.73 and is drawn again. Very short vectors are refused too, as dividing by a tiny
    // length magnifies rounding.
    glm::vec3 unit() {
        for (;;) {
            const glm::vec3 v = inCube(1.0f);
            const float len = glm::length(v);
            if (len > 0.1f && len <= 1.0f) return v / len;
        }
    }
    // C++ leaves open which argument is evaluated first, so the angle and the axis may take their
    // numbers in either order. The seed therefore repeats the cases for one build, not necessarily
    // across compilers.
    glm::mat3 rotation() { return glm::mat3_cast(glm::angleAxis(uniform(0.0f, 6.283f), unit())); }
};

// Upright boxes (turned about the vertical only) and upright capsules take shortcuts of their own with a
// character's upright capsule, so they are drawn as kinds of their own.
enum class Kind { Box, UprightBox, Sphere, Capsule, UprightCapsule, Triangle };
// The tests loop over this list, not over the enum: a new kind is not tested until it is added
// here.
constexpr Kind kKinds[] = {Kind::Box,     Kind::UprightBox,     Kind::Sphere,
                           Kind::Capsule, Kind::UprightCapsule, Kind::Triangle};
const char* nameOf(Kind k) {
    switch (k) {
    case Kind::Box:
        return "box";
    case Kind::UprightBox:
        return "upright box";
    case Kind::UprightCapsule:
        return "upright capsule";
    case Kind::Sphere:
        return "sphere";
    case Kind::Capsule:
        return "capsule";
    case Kind::Triangle:
        return "triangle";
    }
    return "?";
}

// The centre is drawn before the kind is looked at, and every size has a lower bound above kHair,
// so the shrunken copies made by the hair checks keep positive sizes. The number of draws differs
// by kind, so changing one kind shifts all later cases of the same test.
SolidShape randomShape(Random& r, Kind kind) {
    const glm::vec3 c = r.inCube(1.0f);
    switch (kind) {
    case Kind::Box:
        return Box{c, r.rotation(), {r.uniform(0.1f, 1.2f), r.uniform(0.1f, 1.2f), r.uniform(0.1f, 1.2f)}};
    case Kind::UprightBox:
        return Box{c,
                   glm::mat3_cast(glm::angleAxis(r.uniform(0.0f, 6.283f), glm::vec3(0, 1, 0))),
                   {r.uniform(0.1f, 1.2f), r.uniform(0.1f, 1.2f), r.uniform(0.1f, 1.2f)}};
    case Kind::UprightCapsule: {
        const glm::vec3 axis(0.0f, r.uniform(0.05f, 1.0f), 0.0f);
        return Capsule{c - axis, c + axis, r.uniform(0.1f, 0.8f)};
    }
    case Kind::Sphere:
        return Sphere{c, r.uniform(0.1f, 1.2f)};
    case Kind::Capsule: {
        // This is half the segment: the ends lie at c - axis and c + axis, so the capsule's core
        // is 0.1 to 2 long.
        const glm::vec3 axis = r.unit() * r.uniform(0.05f, 1.0f);
        return Capsule{c - axis, c + axis, r.uniform(0.1f, 0.8f)};
    }
    case Kind::Triangle:
        return Triangle{c + r.inCube(1.5f), c + r.inCube(1.5f), c + r.inCube(1.5f)};
    }
    return Sphere{};
}

// A box as the twelve triangles of its faces.
std::vector<Triangle> trianglesOf(const Box& b) {
    // The bits of the index choose the sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
    // (binary 101) is +x, -y, +z in the box's own axes.
    const auto corner = [&b](int i) {
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        return b.center + b.axes * (sign * b.halfExtents);
    };
    // Each row walks round the edge of one face, so corners 0-1-2 and 0-2-3 of the row split it
    // along a diagonal. In plain rising order, such as 0, 2, 4, 6, the two triangles would overlap
    // and leave part of the face open.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    std::vector<Triangle> out;
    for (const auto& f : kFaces) {
        out.push_back({corner(f[0]), corner(f[1]), corner(f[2])});
        out.push_back({corner(f[0]), corner(f[2]), corner(f[3])});
    }
    return out;
}

// Returns the reference's id for the shape, which the calls that ask about one shape need. A
// triangle goes in as a mesh of one, and an aligned box as a box with identity axes. randomShape
// makes no aligned boxes, but the visitor has to compile for every alternative of the variant.
int addTo(BulletReference& ref, const SolidShape& s) {
    return std::visit(
        [&](const auto& shape) {
            using T = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<T, Triangle>)
                return ref.add(std::vector<Triangle>{shape});
            else if constexpr (std::is_same_v<T, AlignedBox>)
                return ref.add(Box{shape.center, glm::mat3(1.0f), shape.halfExtents});
            else
                return ref.add(shape);
        },
        s);
}

// The middle of the bounds, which for a triangle is generally not its centroid. It only serves to
// aim at.
glm::vec3 centerOf(const SolidShape& s) {
    return std::visit(
        [](const auto& shape) {
            const Aabb b = boundsOf(shape);
            return (b.min + b.max) * 0.5f;
        },
        s);
}

// A query aimed near the shape from a few units away, so that about half of them hit.
SweepQuery aimedQuery(Random& r, const SolidShape& target, float halfHeight, float radius) {
    // The origin is at least 2.5 from the centre and the aim point at most 1.3 * sqrt(3) = 2.25,
    // so the two never coincide and the direction can be normalized. The aim point is at most 4.5
    // + 2.25 = 6.75 away, within the query's reach of 8.
    const glm::vec3 center = centerOf(target), origin = center + r.unit() * r.uniform(2.5f, 4.5f);
    const glm::vec3 aim = center + r.inCube(1.3f);
    return {origin, halfHeight, radius, glm::normalize(aim - origin), 8.0f};
}

bool startsClear(const SweepQuery& q, const SolidShape& target) {
    return separation(q.capsuleAt(0.0f), target).distance > kHair;
}

// True when a hair more or less of radius would turn a hit into a miss or back. Swept radii here
// start at 0.05, so the thinner copy stays positive. A ray has no radius to take away, so it is
// compared with a hair-thick one, and its hits then get the chord check.
bool grazes(SweepQuery q, const SolidShape& target) {
    if (q.radius > 0.0f) {
        SweepQuery thinner = q, thicker = q;
        thinner.radius -= kHair;
        thicker.radius += kHair;
        return sweep(thinner, target).has_value() != sweep(thicker, target).has_value();
    }
    SweepQuery wide = q;
    wide.radius = kHair;
    const auto hit = sweep(q, target);
    if (hit.has_value() != sweep(wide, target).has_value()) return true;
    // A clear miss is no graze. A triangle has no thickness, so its chord would be about zero and
    // every hit on one would be thrown out.
    if (!hit || std::holds_alternative<Triangle>(target)) return false;
    // A ray that only clips a corner: cast back from beyond to measure the chord.
    SweepQuery back = q;
    // The return ray starts at twice the reach, 16 for a reach of 8, and its distances count from
    // that end. With a hit at 3 and a return hit at 12, the far side is at 16 - 12 = 4 and the
    // chord is 1. Chords under 0.004 count as grazing.
    back.origin = q.origin + q.direction * (2.0f * q.maxDistance);
    back.direction = -q.direction;
    back.maxDistance = 2.0f * q.maxDistance;
    const auto exit = sweep(back, target);
    return !exit || (2.0f * q.maxDistance - exit->distance) - hit->distance < 2.0f * kHair;
}

// Streams print six significant digits by default, so the values in a failure are rounded. A case
// on the edge may need the seeded run to reproduce exactly.
std::string describe(const SolidShape& shape) {
    std::ostringstream s;
    const auto v = [&s](const glm::vec3& p) { s << "(" << p.x << ", " << p.y << ", " << p.z << ") "; };
    std::visit(
        [&](const auto& t) {
            using T = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<T, Box>) {
                s << "box ";
                v(t.center), v(t.axes[0]), v(t.axes[1]), v(t.axes[2]), v(t.halfExtents);
            } else if constexpr (std::is_same_v<T, AlignedBox>) {
                s << "aligned box ";
                v(t.center), v(t.halfExtents);
            } else if constexpr (std::is_same_v<T, Sphere>) {
                s << "sphere ";
                v(t.center);
                s << t.radius;
            } else if constexpr (std::is_same_v<T, Capsule>) {
                s << "capsule ";
                v(t.a), v(t.b);
                s << t.radius;
            } else {
                s << "triangle ";
                v(t.a), v(t.b), v(t.c);
            }
        },
        shape);
    return s.str();
}

std::string describe(const SweepQuery& q) {
    std::ostringstream s;
    s << "origin (" << q.origin.x << ", " << q.origin.y << ", " << q.origin.z << ") direction (" << q.direction.x
      << ", " << q.direction.y << ", " << q.direction.z << ") halfHeight " << q.halfHeight << " radius " << q.radius;
    return s.str();
}

struct Tally {
    int compared = 0, hits = 0, reports = 0;
};

// A maximum of zero means the size is zero and draws no number: both zero gives rays, only the
// height zero gives spheres. One generator runs through all the kinds.
void compareSweeps(float halfHeightMax, float radiusMin, float radiusMax) {
    Random r;
    BulletReference ref;
    for (Kind kind : kKinds) {
        SCOPED_TRACE(nameOf(kind));
        Tally tally;
        for (int i = 0; i < kCases; ++i) {
            const SolidShape target = randomShape(r, kind);
            const float h = halfHeightMax > 0.0f ? r.uniform(0.05f, halfHeightMax) : 0.0f;
            const float radius = radiusMax > 0.0f ? r.uniform(radiusMin, radiusMax) : 0.0f;
            const SweepQuery q = aimedQuery(r, target, h, radius);
            // Skipping comes after all the draws of a case, so a change to the filters does not
            // alter the cases that follow.
            if (!startsClear(q, target) || grazes(q, target)) continue;
            // The sweep below names no shape, so the reference may hold only the current target.
            ref.clear();
            const int id = addTo(ref, target);
            const auto ours = sweep(q, target);
            // Bullet's distances lose a millimetre between a point and a sharp box: rays meet boxes as triangles,
            // where its ray test is exact.
            std::optional<float> exact;
            // The faces go into a reference of their own, apart from the solid box in ref. If no
            // face is hit, exact stays empty, which stands for a miss.
            if (radius == 0.0f && std::holds_alternative<Box>(target)) {
                BulletReference faces;
                faces.add(trianglesOf(std::get<Box>(target)));
                if (const auto hit = faces.raycast(q.origin, q.direction, q.maxDistance)) exact = hit->distance;
            } else {
                exact = ref.advance(q.origin, h, radius, q.direction, q.maxDistance, id);
            }
            // Bullet's own sweeps (not its ray casts, which miss sharp boxes) must agree on hit or miss too.
            const bool sweepAgrees =
                radius == 0.0f ||
                ref.sweep(q.origin, h, radius, q.direction, q.maxDistance).has_value() == ours.has_value();
            ++tally.compared;
            tally.hits += ours.has_value();
            // The order matters: once both sides are known to agree on hit or miss, a hit of ours
            // means exact holds a value and may be read.
            const bool agree = sweepAgrees && ours.has_value() == exact.has_value() &&
                               (!ours || std::abs(ours->distance - *exact) <= kDistanceTolerance);
            // The counter goes up on every disagreement, though only the first five are printed,
            // so the check after the loop shows the full number.
            if (!agree && tally.reports++ < kMaxReports)
                ADD_FAILURE() << describe(q) << " against " << describe(target) << ": ours "
                              << (ours ? std::to_string(ours->distance) : "miss") << ", by Bullet's distances "
                              << (exact ? std::to_string(*exact) : "miss")
                              << (sweepAgrees ? "" : ", Bullet's sweep differs");
        }
        EXPECT_EQ(tally.reports, 0);
        EXPECT_GT(tally.compared, kCases * 8 / 10); // the comparison is not emptied by skipped cases
        // Agreement on nothing but misses, or nothing but hits, would prove little. With 900 cases
        // compared, 91 to 809 must be hits.
        EXPECT_GT(tally.hits, tally.compared / 10);
        EXPECT_LT(tally.hits, tally.compared * 9 / 10);
    }
}

TEST(NarrowPhaseAgainstBullet, RayCasts) {
    compareSweeps(0.0f, 0.0f, 0.0f);
}

TEST(NarrowPhaseAgainstBullet, SphereCasts) {
    compareSweeps(0.0f, 0.05f, 0.6f);
}

TEST(NarrowPhaseAgainstBullet, UprightCapsuleSweeps) {
    compareSweeps(0.8f, 0.1f, 0.5f);
}

TEST(NarrowPhaseAgainstBullet, RayNormalsPointBackAtTheRay) {
    Random r;
    BulletReference ref;
    for (Kind kind : kKinds) {
        for (int i = 0; i < kCases / 4; ++i) {
            const SolidShape target = randomShape(r, kind);
            const SweepQuery q = aimedQuery(r, target, 0.0f, 0.0f);
            if (!startsClear(q, target) || grazes(q, target)) continue;
            ref.clear();
            addTo(ref, target);
            const auto ours = sweep(q, target);
            const auto theirs = ref.raycast(q.origin, q.direction, q.maxDistance);
            // Only cases where both sides hit have normals to compare. Agreement on hit or miss is
            // left to the RayCasts test.
            if (!ours || !theirs) continue;
            EXPECT_LT(glm::dot(ours->normal, q.direction), 0.0f) << nameOf(kind) << " " << describe(q);
            // Bullet's normals are exact on faces; near an edge either face's normal is right.
            if (!std::holds_alternative<Box>(target)) {
                // A dot product of 0.999 allows about 2.6 degrees between the normals.
                EXPECT_GT(glm::dot(ours->normal, theirs->normal), 0.999f) << nameOf(kind);
            }
            EXPECT_NEAR(glm::length(ours->point - (q.origin + q.direction * ours->distance)), 0.0f, 1e-4f);
        }
    }
}

// Overlaps of query spheres, capsules (any orientation) and boxes with every shape.
TEST(NarrowPhaseAgainstBullet, Overlaps) {
    Random r;
    BulletReference ref;
    for (Kind kind : kKinds) {
        for (Kind queryKind : {Kind::Sphere, Kind::Capsule, Kind::Box}) {
            if (kind == Kind::Triangle && queryKind == Kind::Box) continue; // not a pair the game needs
            SCOPED_TRACE(std::string(nameOf(queryKind)) + " against " + nameOf(kind));
            Tally tally;
            for (int i = 0; i < kCases; ++i) {
                const SolidShape target = randomShape(r, kind);
                SolidShape query = randomShape(r, queryKind);
                std::visit(
                    [&](auto& s) {
                        // Spheres and boxes are moved by a further random offset. Capsules have no
                        // centre member and stay where they were drawn, which is already near the
                        // target, as both centres come from the same cube.
                        if constexpr (requires { s.center; }) s.center += r.inCube(0.8f);
                    },
                    query);
                // Tells whether the query overlaps the target after growing by the given amount on
                // every side, or shrinking if it is negative. The same function serves the hair
                // check and the real answer.
                const auto overlapAt = [&](float grow) {
                    if (auto* box = std::get_if<Box>(&query)) {
                        Box grown = *box;
                        grown.halfExtents += grow;
                        if (const auto* targetBox = std::get_if<Box>(&target)) return boxesOverlap(grown, *targetBox);
                        // separation takes a capsule first, so for a box query the roles are
                        // swapped: the target becomes the capsule and the grown box the solid. A
                        // sphere is a capsule with both ends at its centre. The last branch relies
                        // on triangle targets having been skipped for box queries above, since
                        // std::get throws on any other alternative.
                        const Capsule other =
                            std::holds_alternative<Sphere>(target)
                                ? Capsule{std::get<Sphere>(target).center, std::get<Sphere>(target).center,
                                          std::get<Sphere>(target).radius}
                                : std::get<Capsule>(target);
                        return separation(other, SolidShape{grown}).distance <= 0.0f;
                    }
                    Capsule c = std::holds_alternative<Sphere>(query)
                                    ? Capsule{std::get<Sphere>(query).center, std::get<Sphere>(query).center,
                                              std::get<Sphere>(query).radius}
                                    : std::get<Capsule>(query);
                    c.radius += grow;
                    return separation(c, target).distance <= 0.0f;
                };
                if (overlapAt(-kHair) != overlapAt(kHair)) continue;
                ref.clear();
                const int id = addTo(ref, target);
                const bool ours = overlapAt(0.0f);
                bool theirs;
                if (const auto* box = std::get_if<Box>(&query))
                    theirs = ref.overlaps(*box, id);
                else if (const auto* sphere = std::get_if<Sphere>(&query))
                    theirs = ref.overlaps(Capsule{sphere->center, sphere->center, sphere->radius}, id);
                else
                    theirs = ref.overlaps(std::get<Capsule>(query), id);
                ++tally.compared;
                tally.hits += ours;
                if (ours != theirs && tally.reports++ < kMaxReports)
                    ADD_FAILURE() << "case " << i << ": ours " << ours << ", Bullet " << theirs;
            }
            EXPECT_EQ(tally.reports, 0);
            EXPECT_GT(tally.hits, tally.compared / 10);
            EXPECT_LT(tally.hits, tally.compared * 9 / 10);
        }
    }
}

} // namespace
