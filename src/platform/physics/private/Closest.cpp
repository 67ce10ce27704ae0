/*
 * Finds nearest points between points, segments, triangles and boxes, and tests two boxes for
 * overlap. The functions share no state. Simple cases are solved by clamping parameters or
 * coordinates to their range; the segment against triangle and box queries first look for an
 * intersection, then keep the best of several candidate pairs by squared distance. In a pair the
 * first point lies on the first argument and the second on the other, and the two coincide when
 * the shapes intersect. Oriented boxes are handled in their own coordinates, which relies on their
 * axes being orthonormal.
 */
#include "platform/physics/private/Closest.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace mallard {

namespace {

// Compared with both plain and squared lengths, so the length treated as zero differs between
// callers.
constexpr float kEpsilon = 1e-9f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

ClosestPair makePair(const glm::vec3& first, const glm::vec3& second) {
    const glm::vec3 d = first - second;
    return {first, second, glm::dot(d, d)};
}

// The part of segment a-b inside the box [-e, e] (local coordinates), as parameters; false when it misses.
bool clipToBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& e, float& t0, float& t1) {
    const glm::vec3 d = b - a;
    t0 = 0.0f;
    t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the segment is either
        // between them for its whole length or misses the box.
        if (std::abs(d[i]) < kEpsilon) {
            if (std::abs(a[i]) > e[i]) return false;
            continue;
        }
        // Parameters where the line meets the two faces. From -3 to 3 against a half extent of 1
        // they are 1/3 and 2/3; a segment running the other way gives them reversed, hence the
        // swap.
        float lo = (-e[i] - a[i]) / d[i], hi = (e[i] - a[i]) / d[i];
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
        if (t0 > t1) return false;
    }
    return true;
}

// A segment along one box axis (an upright capsule against an upright box, the common case): the axes
// separate, so the nearest pair is found axis by axis.
ClosestPair alongAxis(const glm::vec3& a, const glm::vec3& b, const glm::vec3& e, int axis) {
    const float lo = std::min(a[axis], b[axis]), hi = std::max(a[axis], b[axis]);
    // The two other coordinates are the same all along the segment, so clamping either end gives
    // them; only the one on the axis is still open.
    glm::vec3 onSegment = a, onBox = glm::clamp(a, -e, e);
    if (hi < -e[axis]) {
        onSegment[axis] = hi;
        onBox[axis] = -e[axis];
    } else if (lo > e[axis]) {
        onSegment[axis] = lo;
        onBox[axis] = e[axis];
    } else {
        // The ranges overlap, so every shared point is equally near and the middle is taken: -2 to
        // 0.5 against a half extent of 1 gives -0.25.
        onSegment[axis] = onBox[axis] = 0.5f * (std::max(lo, -e[axis]) + std::min(hi, e[axis]));
    }
    return makePair(onSegment, onBox);
}

int singleAxis(const glm::vec3& d) {
    const glm::vec3 m = glm::abs(d);
    const float most = std::max({m.x, m.y, m.z});
    if (most < kEpsilon) return -1;
    int count = 0, axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Measured against the largest component, so rounding noise from a rotation does not hide
        // an axis: (0, 2, 1e-6) still counts as y alone.
        if (m[i] > most * 1e-6f) {
            ++count;
            axis = i;
        }
    }
    return count == 1 ? axis : -1;
}

} // namespace

glm::vec3 closestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment with hardly any length is treated as its first point, which avoids dividing by
    // almost zero.
    if (len2 < kEpsilon) return a;
    return a + ab * clamp01(glm::dot(p - a, ab) / len2);
}

ClosestPair closestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // Segments shrunk to points are handled first, since each division below needs a nonzero
    // squared length.
    if (a < kEpsilon && e < kEpsilon) return makePair(p1, p2);
    if (a < kEpsilon) {
        t = clamp01(f / e);
    } else {
        const float c = glm::dot(d1, r);
        if (e < kEpsilon) {
            s = clamp01(-c / a);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments: any s works; 0 is then corrected by the clamps below.
            s = denom > 1e-7f * a * e ? clamp01((b * f - c * e) / denom) : 0.0f;
            // The best t for the chosen s. If it falls outside the second segment, it is clamped
            // and s is solved again for that end. For (0,0,0)-(4,0,0) and (1,1,0)-(1,3,0), s is
            // 0.25 and t is -0.5; t becomes 0, s stays 0.25, and the points are (1,0,0) and
            // (1,1,0).
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = clamp01((b - c) / a);
            }
        }
    }
    return makePair(p1 + d1 * s, p2 + d2 * t);
}

// Tests which corner, edge or the face p projects onto. The order matters: the fall-through to the
// face is valid only after the corners and edges are ruled out.
glm::vec3 closestOnTriangle(const glm::vec3& p, const Triangle& t) {
    const glm::vec3 ab = t.b - t.a, ac = t.c - t.a, ap = p - t.a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return t.a;
    const glm::vec3 bp = p - t.b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return t.b;
    // vc, vb and va are unscaled weights of the corners c, b and a; one that is not positive puts
    // p on or beyond the opposite edge.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return t.a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - t.c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return t.c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return t.a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Scales the weights to sum to one. For corners (0,0,0), (4,0,0), (0,4,0) and p = (1,1,5), va,
    // vb and vc are 128, 64 and 64, which gives (1,1,0).
    const float denom = 1.0f / (va + vb + vc);
    return t.a + ab * (vb * denom) + ac * (vc * denom);
}

glm::vec3 closestOnBox(const glm::vec3& p, const Box& box) {
    // The transpose undoes the rotation only for orthonormal axes. A point inside the box is not
    // moved by the clamp, so it is its own nearest point.
    const glm::vec3 local = glm::transpose(box.axes) * (p - box.center);
    return box.center + box.axes * glm::clamp(local, -box.halfExtents, box.halfExtents);
}

ClosestPair closestSegmentTriangle(const glm::vec3& a, const glm::vec3& b, const Triangle& t) {
    const glm::vec3 n = glm::cross(t.b - t.a, t.c - t.a);
    const float da = glm::dot(n, a - t.a), db = glm::dot(n, b - t.a);
    // The ends lie on opposite sides of the plane, or one is on it. The second test excludes a
    // segment lying in the plane, which would divide by zero.
    if (da * db <= 0.0f && da != db) {
        // Heights of 3 and -1 put the crossing at 3/4 of the segment.
        const glm::vec3 p = a + (b - a) * (da / (da - db));
        // The crossing is inside the triangle when its nearest triangle point is itself, within a
        // small tolerance.
        if (glm::dot(p - closestOnTriangle(p, t), p - closestOnTriangle(p, t)) < 1e-12f) return makePair(p, p);
    }
    ClosestPair best = makePair(a, closestOnTriangle(a, t));
    const auto consider = [&best](const ClosestPair& c) {
        if (c.distanceSquared < best.distanceSquared) best = c;
    };
    // Without a crossing, the nearest pair involves an end of the segment or an edge of the
    // triangle, so these five candidates are enough.
    consider(makePair(b, closestOnTriangle(b, t)));
    consider(closestSegmentSegment(a, b, t.a, t.b));
    consider(closestSegmentSegment(a, b, t.b, t.c));
    consider(closestSegmentSegment(a, b, t.c, t.a));
    return best;
}

namespace {

// The nearest pair of segment la-lb and the box [-e, e], in the box's own coordinates.
ClosestPair closestSegmentLocalBox(const glm::vec3& la, const glm::vec3& lb, const glm::vec3& e) {
    if (const int axis = singleAxis(lb - la); axis >= 0) return alongAxis(la, lb, e, axis);
    float t0 = 0.0f, t1 = 0.0f;
    if (clipToBox(la, lb, e, t0, t1)) {
        // Any point inside would give distance zero; this is where the segment enters, or its
        // start if that is already inside.
        const glm::vec3 p = la + (lb - la) * t0;
        return {p, p, 0.0f};
    }
    ClosestPair best = makePair(la, glm::clamp(la, -e, e));
    const auto consider = [&best](const ClosestPair& c) {
        if (c.distanceSquared < best.distanceSquared) best = c;
    };
    consider(makePair(lb, glm::clamp(lb, -e, e)));
    // For a segment of almost no length, the end points have already given the answer.
    if (glm::dot(lb - la, lb - la) > kEpsilon) {
        // Away from the end points, the nearest box point is on an edge (a face only when parallel, where an
        // end point or an edge is as near).
        for (int axis = 0; axis < 3; ++axis) {
            const int j = (axis + 1) % 3, k = (axis + 2) % 3;
            // The four edges along this axis, with the two low bits picking the signs on the
            // others: corner 2 is at -e[j], +e[k]. Over three axes this covers all twelve edges.
            for (int corner = 0; corner < 4; ++corner) {
                glm::vec3 p(0.0f);
                p[j] = (corner & 1) ? e[j] : -e[j];
                p[k] = (corner & 2) ? e[k] : -e[k];
                glm::vec3 q = p;
                p[axis] = -e[axis];
                q[axis] = e[axis];
                consider(closestSegmentSegment(la, lb, p, q));
            }
        }
    }
    return best;
}

} // namespace

ClosestPair closestSegmentBox(const glm::vec3& a, const glm::vec3& b, const Box& box) {
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const ClosestPair local =
        closestSegmentLocalBox(toLocal * (a - box.center), toLocal * (b - box.center), box.halfExtents);
    // Rotating and shifting keep lengths, so the squared distance carries over unchanged.
    return {box.center + box.axes * local.onFirst, box.center + box.axes * local.onSecond, local.distanceSquared};
}

ClosestPair closestSegmentBox(const glm::vec3& a, const glm::vec3& b, const AlignedBox& box) {
    const ClosestPair local = closestSegmentLocalBox(a - box.center, b - box.center, box.halfExtents);
    return {box.center + local.onFirst, box.center + local.onSecond, local.distanceSquared};
}

// Looks for an axis on which the two projections leave a gap; one is enough to prove the boxes
// apart. Boxes that just touch count as overlapping.
bool boxesOverlap(const Box& a, const Box& b) {
    // Ericson, Real-Time Collision Detection 4.4.1, with an epsilon against near-parallel edge pairs.
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // b's axes expressed in a's frame, so the tests below need no more world coordinates.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    const glm::vec3 tw = b.center - a.center;
    const glm::vec3 t(glm::dot(tw, a.axes[0]), glm::dot(tw, a.axes[1]), glm::dot(tw, a.axes[2]));
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    // The face normals of a: with aligned boxes of half extent 1, centers 2.5 apart leave a gap
    // and centers 2 apart do not.
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i], rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j], rb = eb[j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of edge i of a and edge j of b, so those two edges add
            // nothing to the radii. It is not normalised, which is harmless because both sides of
            // the comparison scale alike.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    // None of the fifteen axes (three, three and nine) separates them, which for two boxes means
    // they meet.
    return true;
}

} // namespace mallard
