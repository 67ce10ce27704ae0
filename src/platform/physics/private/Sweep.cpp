#include "platform/physics/private/Sweep.h"

#include "platform/physics/private/Closest.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vector_relational.hpp>
#include <limits>

// Every sweep is a ray cast: moving a capsule (vertical core segment S, radius r) against a shape X is moving
// its centre against the shape grown by S and rounded by r. That grown shape is the union of simple pieces
// (faces pushed out by r, edges turned into capsules), all inside it and covering its surface, so the first
// piece the ray enters gives the exact first contact.

namespace mallard {

namespace {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
    float maxT;

    Ray shifted(const glm::vec3& by) const { return {origin - by, direction, maxT}; }
};

struct Hit {
    float t;
    glm::vec3 normal;
};
using Best = std::optional<Hit>;

void keep(Best& best, const Best& hit) {
    if (hit && (!best || hit->t < best->t)) best = hit;
}

// As keep, and shortens the ray to the nearest hit so far: a piece beyond it could not be kept (ties keep the
// first), and a shorter ray lets the cheap rejections below turn more pieces away. Every piece test reads maxT
// only to turn hits away, so what is kept does not change.
void keepNearest(Best& best, const Best& hit, Ray& r) {
    keep(best, hit);
    if (best) r.maxT = std::min(r.maxT, best->t);
}

// Far above the rounding of the exact tests at any distance a game world reaches, so a rejection never turns
// away a hit they would find.
float rejectionMargin(const Ray& r) {
    const glm::vec3 far = glm::abs(r.origin) + std::abs(r.maxT);
    return 1e-3f + 1e-5f * std::max({far.x, far.y, far.z});
}

// Whether the ray's whole path, [origin, origin + direction * maxT], keeps clear of the box [lo, hi] grown by
// the margin: then nothing inside that box can be met.
bool pathMisses(const Ray& r, const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 end = r.origin + r.direction * r.maxT;
    const float margin = rejectionMargin(r);
    return glm::any(glm::lessThan(hi + margin, glm::min(r.origin, end))) ||
           glm::any(glm::greaterThan(lo - margin, glm::max(r.origin, end)));
}

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec3 safeNormalize(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-9f ? v / len : kUp;
}

// Touching at the start counts as a contact at 0 when moving in, and as nothing when moving away.
Best startContact(const Ray& r, const glm::vec3& outward) {
    if (glm::dot(r.direction, outward) < 0.0f) return Hit{0.0f, safeNormalize(outward)};
    return std::nullopt;
}

Best raySphere(const Ray& r, const glm::vec3& center, float radius) {
    const glm::vec3 m = r.origin - center;
    const float b = glm::dot(m, r.direction), c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return startContact(r, m);
    if (b > 0.0f) return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t > r.maxT) return std::nullopt;
    return Hit{std::max(t, 0.0f), safeNormalize(r.origin + r.direction * t - center)};
}

Best rayCapsule(const Ray& r, const glm::vec3& a, const glm::vec3& b, float radius) {
    if (pathMisses(r, glm::min(a, b) - radius, glm::max(a, b) + radius)) return std::nullopt;
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < 1e-12f) return raySphere(r, a, radius);
    const glm::vec3 nearest = closestOnSegment(r.origin, a, b), m = r.origin - nearest;
    if (glm::dot(m, m) <= radius * radius) return startContact(r, m);
    Best best;
    const float len = std::sqrt(len2);
    const glm::vec3 u = ab / len, mo = r.origin - a;
    const glm::vec3 dp = r.direction - u * glm::dot(r.direction, u), mp = mo - u * glm::dot(mo, u);
    const float qa = glm::dot(dp, dp);
    if (qa > 1e-12f) {
        const float qb = glm::dot(mp, dp), qc = glm::dot(mp, mp) - radius * radius;
        const float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            const float s = glm::dot(mo + r.direction * t, u);
            if (t >= 0.0f && t <= r.maxT && s >= 0.0f && s <= len) best = Hit{t, safeNormalize(mp + dp * t)};
        }
    }
    keep(best, raySphere(r, a, radius));
    keep(best, raySphere(r, b, radius));
    return best;
}

// A flat piece: the face through p0 with outward unit normal n, pushed out by offset; inside(q) tells whether
// q (on the face's own plane) lies on the face.
template <class Inside>
Best rayFace(const Ray& r, const glm::vec3& p0, const glm::vec3& n, float offset, Inside inside) {
    const float denom = glm::dot(n, r.direction);
    if (denom >= -1e-9f) return std::nullopt;
    const float gap = glm::dot(n, r.origin - p0) - offset;
    if (gap < -1e-5f) return std::nullopt; // behind the pushed-out face: inside or beyond it
    const float t = std::max(gap, 0.0f) / -denom;
    if (t > r.maxT) return std::nullopt;
    if (!inside(r.origin + r.direction * t - n * offset)) return std::nullopt;
    return Hit{t, n};
}

bool insideTriangle(const glm::vec3& q, const Triangle& tri) {
    const glm::vec3 v0 = tri.b - tri.a, v1 = tri.c - tri.a, v2 = q - tri.a;
    const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    const float denom = d00 * d11 - d01 * d01;
    if (denom <= 0.0f) return false;
    const float v = (d11 * d20 - d01 * d21) / denom, w = (d00 * d21 - d01 * d20) / denom;
    constexpr float kSlack = -1e-6f;
    return v >= kSlack && w >= kSlack && v + w <= 1.0f - kSlack;
}

bool insideParallelogram(const glm::vec3& q, const glm::vec3& p0, const glm::vec3& e1, const glm::vec3& e2) {
    const glm::vec3 v = q - p0;
    const float d11 = glm::dot(e1, e1), d12 = glm::dot(e1, e2), d22 = glm::dot(e2, e2);
    const float denom = d11 * d22 - d12 * d12;
    if (denom <= 0.0f) return false;
    const float a = (d22 * glm::dot(v, e1) - d12 * glm::dot(v, e2)) / denom;
    const float b = (d11 * glm::dot(v, e2) - d12 * glm::dot(v, e1)) / denom;
    constexpr float kSlack = 1e-6f;
    return a >= -kSlack && a <= 1.0f + kSlack && b >= -kSlack && b <= 1.0f + kSlack;
}

Best rayParallelogram(const Ray& r, const glm::vec3& p0, const glm::vec3& e1, const glm::vec3& e2, const glm::vec3& n,
                      float offset) {
    return rayFace(r, p0, n, offset, [&](const glm::vec3& q) { return insideParallelogram(q, p0, e1, e2); });
}

// Edge `corner` (0..3) of the box [-e, e] that runs along axis i, as its two end points.
std::pair<glm::vec3, glm::vec3> boxEdge(const glm::vec3& e, int i, int corner) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    glm::vec3 a(0.0f);
    a[j] = (corner & 1) ? e[j] : -e[j];
    a[k] = (corner & 2) ? e[k] : -e[k];
    glm::vec3 b = a;
    a[i] = -e[i];
    b[i] = e[i];
    return {a, b};
}

// The box [-e, e] rounded by radius, in box coordinates: the box grown by radius is entered either on a flat
// part (done) or near an edge, where only the edge capsules can be met.
Best roundedBox(const Ray& r, const glm::vec3& e, float radius) {
    const glm::vec3 grown = e + radius;
    float tMin = 0.0f, tMax = r.maxT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(r.direction[i]) < 1e-12f) {
            if (std::abs(r.origin[i]) > grown[i]) return std::nullopt;
            continue;
        }
        float t1 = (-grown[i] - r.origin[i]) / r.direction[i], t2 = (grown[i] - r.origin[i]) / r.direction[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    if (axis >= 0) {
        const glm::vec3 p = r.origin + r.direction * tMin;
        bool onFace = true;
        for (int j = 0; j < 3; ++j)
            if (j != axis && std::abs(p[j]) > e[j] + 1e-6f) onFace = false;
        if (onFace || radius == 0.0f) {
            glm::vec3 n(0.0f);
            n[axis] = p[axis] > 0.0f ? 1.0f : -1.0f;
            return Hit{tMin, n};
        }
    } else if (radius == 0.0f) {
        return std::nullopt; // starts inside the box itself
    }
    Best best;
    for (int i = 0; i < 3; ++i) {
        for (int corner = 0; corner < 4; ++corner) {
            const auto [a, b] = boxEdge(e, i, corner);
            keep(best, rayCapsule(r, a, b, radius));
        }
    }
    return best;
}

// The box [-e, e] grown by the segment [-s, s] and rounded by radius, for a core not along a box axis: every
// face at both ends of the segment, every edge swept along it, every edge at both ends and every corner's
// sweep as capsules.
Best extrudedBox(const Ray& r, const glm::vec3& e, const glm::vec3& s, float radius) {
    // Cheap rejection by the bounding box (a ray starting inside it always goes on to the pieces).
    const glm::vec3 reach = e + glm::abs(s) + radius;
    if (glm::any(glm::greaterThan(glm::abs(r.origin), reach)) && !roundedBox(r, reach, 0.0f)) return std::nullopt;
    Best best;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[i] = sign;
            const auto onFace = [&](const glm::vec3& q) { return std::abs(q[j]) <= e[j] && std::abs(q[k]) <= e[k]; };
            keep(best, rayFace(r.shifted(s), n * e[i], n, radius, onFace));
            keep(best, rayFace(r.shifted(-s), n * e[i], n, radius, onFace));
        }
        for (int corner = 0; corner < 4; ++corner) {
            const auto [a, b] = boxEdge(e, i, corner);
            keep(best, rayCapsule(r.shifted(s), a, b, radius));
            keep(best, rayCapsule(r.shifted(-s), a, b, radius));
            const glm::vec3 across = glm::cross(b - a, s);
            if (glm::length(across) > 1e-7f) {
                glm::vec3 w = glm::normalize(across);
                if (glm::dot(w, a + b) < 0.0f) w = -w; // facing away from the box centre
                keep(best, rayParallelogram(r, a - s, b - a, 2.0f * s, w, radius));
            }
        }
    }
    for (int c = 0; c < 8; ++c) {
        const glm::vec3 v((c & 1) ? e.x : -e.x, (c & 2) ? e.y : -e.y, (c & 4) ? e.z : -e.z);
        keep(best, rayCapsule(r, v - s, v + s, radius));
    }
    return best;
}

Best rayTriangle(const Ray& r, const Triangle& tri) {
    const glm::vec3 e1 = tri.b - tri.a, e2 = tri.c - tri.a, p = glm::cross(r.direction, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.0f / det;
    const glm::vec3 s = r.origin - tri.a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(r.direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float t = glm::dot(e2, q) * inv;
    if (t < 0.0f || t > r.maxT) return std::nullopt;
    const glm::vec3 n = safeNormalize(glm::cross(e1, e2));
    return Hit{t, glm::dot(n, r.direction) < 0.0f ? n : -n};
}

// Horizontal distance from (x, z) to the triangle seen from above (0 inside it).
float distanceFromAbove(float x, float z, const Triangle& tri) {
    const glm::vec2 p(x, z), corners[3] = {{tri.a.x, tri.a.z}, {tri.b.x, tri.b.z}, {tri.c.x, tri.c.z}};
    float nearest = std::numeric_limits<float>::max();
    int sides = 0; // the edges that have p on their left
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 a = corners[i], edge = corners[(i + 1) % 3] - a, toP = p - a;
        const float length2 = glm::dot(edge, edge);
        const float along = length2 > 0.0f ? std::clamp(glm::dot(toP, edge) / length2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, glm::length(toP - edge * along));
        sides += edge.x * toP.y - edge.y * toP.x > 0.0f ? 1 : 0;
    }
    return sides == 0 || sides == 3 ? 0.0f : nearest;
}

Best extrudedTriangle(const Ray& path, const Triangle& tri, const glm::vec3& s, float radius) {
    if (radius == 0.0f && s.y == 0.0f) return rayTriangle(path, tri);
    // An upright capsule moving straight up or down stays within its radius of its axis: a triangle whose view
    // from above keeps farther away cannot be met.
    if (path.direction.x == 0.0f && path.direction.z == 0.0f &&
        distanceFromAbove(path.origin.x, path.origin.z, tri) > radius + rejectionMargin(path))
        return std::nullopt;
    Best best;
    Ray r = path;
    const bool extruded = s.y != 0.0f;
    const glm::vec3 corners[3] = {tri.a, tri.b, tri.c};
    const glm::vec3 normal = glm::cross(tri.b - tri.a, tri.c - tri.a);
    if (glm::length(normal) > 1e-12f) {
        const glm::vec3 n = glm::normalize(normal);
        // Every piece lies within the slab of the triangle's plane that the core and the radius reach: a path
        // that stays on one side of it meets none of them.
        const float reach = std::abs(glm::dot(n, s)) + radius + rejectionMargin(r);
        const float from = glm::dot(n, r.origin - tri.a), to = from + glm::dot(n, r.direction) * r.maxT;
        if ((from > reach && to > reach) || (from < -reach && to < -reach)) return std::nullopt;
        const auto onTriangle = [&](const glm::vec3& q) { return insideTriangle(q, tri); };
        for (float sign : {-1.0f, 1.0f}) {
            keepNearest(best, rayFace(r.shifted(s), tri.a, n * sign, radius, onTriangle), r);
            if (extruded) keepNearest(best, rayFace(r.shifted(-s), tri.a, n * sign, radius, onTriangle), r);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 &a = corners[i], &b = corners[(i + 1) % 3];
        if (extruded) {
            const glm::vec3 across = glm::cross(b - a, s);
            if (glm::length(across) > 1e-7f) {
                const glm::vec3 w = glm::normalize(across);
                keepNearest(best, rayParallelogram(r, a - s, b - a, 2.0f * s, w, radius), r);
                keepNearest(best, rayParallelogram(r, a - s, b - a, 2.0f * s, -w, radius), r);
            }
            keepNearest(best, rayCapsule(r, a - s, a + s, radius), r);
        }
        if (radius > 0.0f) {
            keepNearest(best, rayCapsule(r.shifted(s), a, b, radius), r);
            if (extruded) keepNearest(best, rayCapsule(r.shifted(-s), a, b, radius), r);
        }
    }
    return best;
}

// The shape's capsule a-b grown by the query's core [-s, s]: a parallelogram rounded by the radii, or a longer
// capsule when the two cores are parallel.
Best extrudedCapsule(const Ray& r, const Capsule& c, const glm::vec3& s, float radius) {
    const float rounded = c.radius + radius;
    if (s.y == 0.0f) return rayCapsule(r, c.a, c.b, rounded);
    const glm::vec3 e1 = c.b - c.a, e2 = 2.0f * s;
    const glm::vec3 across = glm::cross(e1, e2);
    if (glm::length(across) <= 1e-6f * std::max(1.0f, glm::length(e1)) * glm::length(e2)) {
        // Both cores are vertical: one taller capsule.
        const float lo = std::min(-s.y, e1.y - s.y), hi = std::max(s.y, e1.y + s.y);
        return rayCapsule(r, c.a + glm::vec3(0.0f, lo, 0.0f), c.a + glm::vec3(0.0f, hi, 0.0f), rounded);
    }
    const glm::vec3 n = glm::normalize(across), p0 = c.a - s;
    Best best = rayParallelogram(r, p0, e1, e2, n, rounded);
    keep(best, rayParallelogram(r, p0, e1, e2, -n, rounded));
    keep(best, rayCapsule(r, c.a - s, c.b - s, rounded));
    keep(best, rayCapsule(r, c.a + s, c.b + s, rounded));
    keep(best, rayCapsule(r, c.a - s, c.a + s, rounded));
    keep(best, rayCapsule(r, c.b - s, c.b + s, rounded));
    return best;
}

std::optional<SweepHit> finish(const SweepQuery& q, const Best& hit) {
    if (!hit) return std::nullopt;
    // The query's own contact point follows from the normal: below the core for an upward normal, above it
    // for a downward one, beside its middle for a level one.
    glm::vec3 base = q.origin + q.direction * hit->t;
    if (hit->normal.y > 1e-4f)
        base.y -= q.halfHeight;
    else if (hit->normal.y < -1e-4f)
        base.y += q.halfHeight;
    return SweepHit{hit->t, hit->normal, base - hit->normal * q.radius};
}

Ray rayOf(const SweepQuery& q) {
    return {q.origin, q.direction, q.maxDistance};
}

glm::vec3 coreHalf(const SweepQuery& q) {
    return {0.0f, q.halfHeight, 0.0f};
}

// The query against the box [-e, e], given in the box's coordinates (its core half s among them).
Best localBox(const SweepQuery& q, const Ray& local, const glm::vec3& s, const glm::vec3& halfExtents) {
    // A core along one of the box's axes just makes the box longer on that axis.
    int along = -1, zeros = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(s[i]) <= 1e-6f * q.halfHeight)
            ++zeros;
        else
            along = i;
    }
    if (q.halfHeight == 0.0f || zeros == 2) {
        glm::vec3 e = halfExtents;
        if (along >= 0) e[along] += std::abs(s[along]);
        return roundedBox(local, e, q.radius);
    }
    return extrudedBox(local, halfExtents, s, q.radius);
}

} // namespace

Capsule SweepQuery::capsuleAt(float distance) const {
    const glm::vec3 c = origin + direction * distance;
    return {c - coreHalf(*this), c + coreHalf(*this), radius};
}

std::optional<SweepHit> sweep(const SweepQuery& q, const Sphere& shape) {
    const glm::vec3 s = coreHalf(q);
    return finish(q, rayCapsule(rayOf(q), shape.center - s, shape.center + s, shape.radius + q.radius));
}

std::optional<SweepHit> sweep(const SweepQuery& q, const Capsule& shape) {
    return finish(q, extrudedCapsule(rayOf(q), shape, coreHalf(q), q.radius));
}

std::optional<SweepHit> sweep(const SweepQuery& q, const Box& shape) {
    const glm::mat3 toLocal = glm::transpose(shape.axes);
    const Ray local{toLocal * (q.origin - shape.center), toLocal * q.direction, q.maxDistance};
    Best hit = localBox(q, local, toLocal * coreHalf(q), shape.halfExtents);
    if (hit) hit->normal = shape.axes * hit->normal;
    return finish(q, hit);
}

std::optional<SweepHit> sweep(const SweepQuery& q, const AlignedBox& shape) {
    const Ray local{q.origin - shape.center, q.direction, q.maxDistance};
    return finish(q, localBox(q, local, coreHalf(q), shape.halfExtents));
}

std::optional<SweepHit> sweep(const SweepQuery& q, const Triangle& shape) {
    return finish(q, extrudedTriangle(rayOf(q), shape, coreHalf(q), q.radius));
}

} // namespace mallard
