/*
 * Asks a blob shadow for its spot under a given transform, in a physics world with a floor, and
 * checks where the spot lies, how opaque it is and when there is none.
 */
#include "platform/render/BlobShadow.h"
#include "support/PhysicsTestWorld.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mallard {
namespace {

TEST(BlobShadow, LiesOnTheGroundBelowAndFadesAsItsObjectRises) {
    test::PhysicsTestWorld w;
    w.floor();
    auto& caster = w.add<BlobShadow>("Duck");
    caster.radius = 0.5f;
    caster.opacity = 0.6f;
    caster.maxHeight = 4.0f;
    // Opacity falls in a straight line to zero at maxHeight: at height 2 of 4 it is 0.6 * (1 -
    // 2/4) = 0.3, at 3.9 it is 0.6 * 0.025 = 0.015. Height 4.5 is past the limit.
    const struct {
        float height;
        float opacity; // none when below zero
    } cases[] = {{0.0f, 0.6f}, {2.0f, 0.3f}, {3.9f, 0.015f}, {4.5f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(3, c.height, -2));
        const auto spot = caster.spotBelow(w.physics(), world);
        if (c.opacity < 0.0f) {
            EXPECT_FALSE(spot);
            continue;
        }
        ASSERT_TRUE(spot);
        EXPECT_NEAR(glm::distance(spot->point, glm::vec3(3, 0, -2)), 0.0f, 1e-4f);
        EXPECT_NEAR(spot->normal.y, 1.0f, 1e-5f);
        EXPECT_NEAR(spot->opacity, c.opacity, 1e-4f);
        // Only a lower bound: the spot may be wider than the set radius but not narrower.
        EXPECT_GE(spot->radius, 0.5f);
    }
}

TEST(BlobShadow, SkipsItsOwnColliderAndFindsNothingOverTheVoid) {
    test::PhysicsTestWorld w;
    w.floor(5.0f);
    BoxCollider& crate = w.box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto& shadow = crate.gameObject().addComponent<BlobShadow>();
    // The position given is the crate's middle, inside the very collider that must be skipped.
    const auto spot = shadow.spotBelow(w.physics(), glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 0)));
    ASSERT_TRUE(spot);
    EXPECT_NEAR(spot->point.y, 0.0f, 1e-4f); // the floor, not the crate's own top or middle
    EXPECT_FALSE(shadow.spotBelow(w.physics(), glm::translate(glm::mat4(1.0f), glm::vec3(20, 1, 0))));
}

} // namespace
} // namespace mallard
