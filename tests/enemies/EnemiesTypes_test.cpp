#include "enemies/EnemiesTypes.h"
#include "platform/core/TypeRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;

namespace {

// Scene files, delayed calls and the duck's attacks find the enemies by these exact names, in declaration order.
TEST(EnemiesTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
        std::vector<std::string> methods;
    };
    const Case cases[] = {
        {"EnemyAnimations", {"idle", "run", "attack"}, {}},
        {"EnemyAttack",
         {"hitRange", "b_animator", "AttackSound", "attackwait", "attackDamage", "mainModel"},
         {"f_Attack"}},
        {"EnemyMove", {"speed", "jumpSpeed", "gravity", "controller"}, {}},
        {"HealthBehaviour", {"health", "HealthBar", "DeathBody", "GM", "HitEffect", "HurtSound"}, {"TakeDamage"}},
        {"DeathAnimSpeed", {"destroytime"}, {}},
        {"DestroyItSelf", {"Time"}, {}},
        {"PlayerFind",
         {"b_Animator", "Player", "mainModel", "DetectDistance", "MoveSpeed", "MaxDist", "MinDist", "timer",
          "AnimSpped"},
         {}},
    };
    TypeRegistry registry;
    registerEnemiesTypes(registry);
    for (const Case& c : cases) {
        const TypeInfo* type = registry.find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        std::vector<std::string> fields;
        for (const FieldInfo& f : type->fields)
            fields.push_back(f.name);
        std::vector<std::string> methods;
        for (const MethodInfo& m : type->methods)
            methods.push_back(m.name);
        EXPECT_EQ(fields, c.fields) << c.type;
        EXPECT_EQ(methods, c.methods) << c.type;
    }
    for (const char* required : {"HealthBar", "GM"})
        EXPECT_TRUE(registry.find("HealthBehaviour")->findField(required)->isRequired) << required;
    EXPECT_TRUE(registry.find("EnemyAttack")->findField("mainModel")->isRequired);
}

} // namespace
