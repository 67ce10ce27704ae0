#include "platform/render/Primitives.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string_view>
#include <utility>
#include <vector>

namespace mallard {

namespace {

constexpr float kPointRadius = 1e-5f;
constexpr int kPlaneCells = 10; // both details: fog and light are worked out per vertex
constexpr int kGridCells = 40;  // a wave 2 units long on a pond scaled 3 times still gets 6 vertices

// How finely round shapes are cut: segments around the y axis, rings per quarter circle of latitude.
struct Tessellation {
    int segments;
    int rings;
};
constexpr Tessellation kFull{16, 5};
constexpr Tessellation kLow{8, 3};

// One ring of a surface of revolution: its radius and height, and the outward normal in (radial, y).
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
};

glm::vec3 around(int j, int segments) {
    const float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

void addQuadFace(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    // u x v is the outward normal; the corners go counter-clockwise around it.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (const glm::vec2& c : corners)
        mesh.vertices.push_back({centre + c.x * u + c.y * v, n, (c + 1.0f) * 0.5f});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void addLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const auto columns = static_cast<uint32_t>(segments + 1); // the seam column is repeated for texture wrap
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        for (int j = 0; j < static_cast<int>(columns); ++j) {
            const glm::vec3 radial = around(j, segments);
            mesh.vertices.push_back({radial * p.radius + glm::vec3(0, p.y, 0),
                                     glm::normalize(radial * p.normal.x + glm::vec3(0, p.normal.y, 0)),
                                     {static_cast<float>(j) / static_cast<float>(segments),
                                      static_cast<float>(i) / static_cast<float>(profile.size() - 1)}});
        }
    }
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        // A ring of radius zero (a pole, the cone's tip) makes one triangle of each quad a line: leave it out.
        const bool lowerIsPoint = profile[i].radius < kPointRadius;
        const bool upperIsPoint = profile[i + 1].radius < kPointRadius;
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            const uint32_t a = base + i * columns + j, b = a + 1, d = a + columns, c = d + 1;
            if (!lowerIsPoint) mesh.indices.insert(mesh.indices.end(), {a, c, b});
            if (!upperIsPoint) mesh.indices.insert(mesh.indices.end(), {a, d, c});
        }
    }
}

// A flat disc facing up (+y) or down at height y.
void addDisc(MeshData& mesh, float radius, float y, bool facingUp, int segments) {
    const auto centre = static_cast<uint32_t>(mesh.vertices.size());
    const glm::vec3 n(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    mesh.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int j = 0; j <= segments; ++j) {
        const glm::vec3 r = around(j, segments);
        mesh.vertices.push_back({r * radius + glm::vec3(0, y, 0), n, glm::vec2(r.x, r.z) * 0.5f + 0.5f});
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        const uint32_t p = centre + 1 + j, q = p + 1;
        if (facingUp)
            mesh.indices.insert(mesh.indices.end(), {centre, q, p});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, p, q});
    }
}

// Latitudes from `from` to `to` (radians, -pi/2 south pole to pi/2 north) of a sphere centred at height centreY.
void appendArc(std::vector<ProfilePoint>& profile, float radius, float centreY, float from, float to, int rings) {
    const int steps = static_cast<int>(std::lround(static_cast<float>(rings) * (to - from) / glm::half_pi<float>()));
    for (int k = 0; k <= steps; ++k) {
        const float phi = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        const glm::vec2 n(std::cos(phi), std::sin(phi));
        profile.push_back({radius * n.x, centreY + radius * n.y, n});
    }
}

// A square of `size` facing +y, in cells x cells quads.
void addGrid(MeshData& mesh, float size, int cells) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const auto columns = static_cast<uint32_t>(cells + 1);
    for (int row = 0; row <= cells; ++row) {
        for (int col = 0; col <= cells; ++col) {
            const glm::vec2 f(static_cast<float>(col) / static_cast<float>(cells),
                              static_cast<float>(row) / static_cast<float>(cells));
            mesh.vertices.push_back({{(f.x - 0.5f) * size, 0.0f, (f.y - 0.5f) * size}, {0, 1, 0}, f});
        }
    }
    for (uint32_t row = 0; row < static_cast<uint32_t>(cells); ++row) {
        for (uint32_t col = 0; col < static_cast<uint32_t>(cells); ++col) {
            const uint32_t a = base + row * columns + col, b = a + 1, d = a + columns, c = d + 1;
            // (d - a) x (b - a) = z x x = +y
            mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});
        }
    }
}

MeshData makeBox() {
    MeshData mesh;
    const float h = 0.5f;
    const std::array<glm::vec3, 6> normals{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (const glm::vec3& n : normals) {
        const glm::vec3 u = n.x != 0.0f ? glm::vec3(0, 0, h) : glm::vec3(h, 0, 0);
        addQuadFace(mesh, n * h, u, glm::cross(n, u)); // u x (n x u) points along n
    }
    return mesh;
}

} // namespace

std::optional<Primitive> primitiveNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Primitive>, 7> kNames{{{"Box", Primitive::Box},
                                                                                   {"Sphere", Primitive::Sphere},
                                                                                   {"Capsule", Primitive::Capsule},
                                                                                   {"Cylinder", Primitive::Cylinder},
                                                                                   {"Cone", Primitive::Cone},
                                                                                   {"Plane", Primitive::Plane},
                                                                                   {"Grid", Primitive::Grid}}};
    for (const auto& [n, p] : kNames)
        if (n == name) return p;
    return std::nullopt;
}

MeshData makePrimitive(Primitive primitive, MeshDetail detail) {
    const Tessellation t = detail == MeshDetail::Full ? kFull : kLow;
    const float pole = glm::half_pi<float>();
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    switch (primitive) {
    case Primitive::Box:
        return makeBox();
    case Primitive::Sphere:
        appendArc(profile, 0.5f, 0.0f, -pole, pole, t.rings);
        addLathe(mesh, profile, t.segments);
        break;
    case Primitive::Capsule:
        appendArc(profile, 0.5f, -0.5f, -pole, 0.0f, t.rings);
        appendArc(profile, 0.5f, 0.5f, 0.0f, pole, t.rings);
        addLathe(mesh, profile, t.segments);
        break;
    case Primitive::Cylinder:
        addLathe(mesh, {{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}}, t.segments);
        addDisc(mesh, 0.5f, 1.0f, true, t.segments);
        addDisc(mesh, 0.5f, -1.0f, false, t.segments);
        break;
    case Primitive::Cone: {
        const glm::vec2 slope = glm::normalize(glm::vec2(1.0f, 0.5f)); // height 1 over a radius of 0.5
        addLathe(mesh, {{0.5f, -0.5f, slope}, {0.0f, 0.5f, slope}}, t.segments);
        addDisc(mesh, 0.5f, -0.5f, false, t.segments);
        break;
    }
    case Primitive::Plane:
        addGrid(mesh, 10.0f, kPlaneCells);
        break;
    case Primitive::Grid:
        addGrid(mesh, 10.0f, kGridCells);
        break;
    }
    return mesh;
}

} // namespace mallard
