#include "enemies/EnemiesTypes.h"
#include "platform/core/TypeRegistry.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;

namespace {

// Scene files, delayed calls and the duck's attacks find the enemies by these exact names, in declaration order.
TEST(EnemiesTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    struct Case {
        const char* type;
        const test::RegisteredNames names = test::registeredNames(*type);
        EXPECT_EQ(names.fields, c.fields) << c.type;
        EXPECT_EQ(names.methods, c.methods) << c.type;
    } for (const char* required : {"HealthBar", "GM"})
            EXPECT_TRUE(registry.find("HealthBehaviour")->findField(required)->isRequired)
        << required;
    EXPECT_TRUE(registry.find("EnemyAttack")->findField("mainModel")->isRequired);
}

} // namespace
