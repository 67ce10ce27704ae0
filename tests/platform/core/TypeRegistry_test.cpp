/*
 * Registers two small component types and checks lookup by name, listing order and the refusal of
 * a duplicate name.
 */
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

class Alpha : public Component {
    MALLARD_COMPONENT(Alpha)
};
MALLARD_DEFINE_COMPONENT(Alpha, {});

class Beta : public Component {
    MALLARD_COMPONENT(Beta)
};
MALLARD_DEFINE_COMPONENT(Beta, {});

TEST(TypeRegistry, FindsOnlyWhatWasAddedByExactName) {
    TypeRegistry registry;
    EXPECT_EQ(registry.find("Alpha"), nullptr);
    EXPECT_TRUE(registry.add(Beta::staticType()));
    EXPECT_TRUE(registry.add(Alpha::staticType()));
    EXPECT_EQ(registry.find("Alpha"), &Alpha::staticType());
    EXPECT_EQ(registry.find("alpha"), nullptr);
    // Alpha comes first although Beta was added first, so the list does not follow the order of
    // adding.
    EXPECT_EQ(registry.all(), (std::vector<const TypeInfo*>{&Alpha::staticType(), &Beta::staticType()}));
}

TEST(TypeRegistry, ASecondTypeUnderATakenNameIsAnErrorAndTheFirstStays) {
    LogCapture log;
    TypeRegistry registry;
    registry.add(Alpha::staticType());
    // Changing a copy leaves Beta's own static record intact. The registry returns the address it
    // was given, so a record must outlive its use there.
    TypeInfo impostor = Beta::staticType();
    impostor.name = "Alpha";
    EXPECT_FALSE(registry.add(impostor));
    EXPECT_EQ(registry.find("Alpha"), &Alpha::staticType());
    EXPECT_EQ(log.errors(), (std::vector<std::string>{
                                "component type \"Alpha\" is registered twice; the first registration is kept"}));
}

} // namespace
