#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "support/World.h"

namespace mallard {
namespace {

TEST(Frustum, KeepsWhatTheCameraCanSeeAndDropsTheRest) {
    test::World w;
    auto& cam = w.add<Camera>("Cam"); // at the origin looking along +z, 60 degrees high, 16:9
    cam.farClipPlane = 100.0f;
    const Frustum f = Frustum::fromViewProjection(cam.projectionMatrix(16.0f / 9.0f) * cam.viewMatrix());
    const struct {
        glm::vec3 centre;
        float radius;
        bool kept;
    } cases[] = {
        {{0, 0, 10}, 0.5f, true},      // ahead
        {{0, 0, -10}, 0.5f, false},    // behind
        {{0, 0, -10}, 12.0f, true},    // behind but large enough to reach into view
        {{0, 0, 150}, 10.0f, false},   // past the far plane
        {{40, 0, 10}, 1.0f, false},    // far to the right
        {{-10.5f, 0, 10}, 1.0f, true}, // straddling the left edge (the half-width there is about 10.3)
        {{0, 12, 10}, 1.0f, false},    // above (the half-height there is about 5.8)
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.mayContainSphere(c.centre, c.radius), c.kept)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z;
}

} // namespace
} // namespace mallard
