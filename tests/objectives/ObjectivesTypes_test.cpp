/*
 * Registers the objectives' component types in an empty registry and compares each type's field
 * and method names with lists written out by hand. The lists are compared whole, so a renamed,
 * added, dropped or reordered entry fails the test until the table is changed with it.
 */
#include "objectives/ObjectivesTypes.h"
#include "objectives/QuestGame.h"
#include "platform/core/TypeRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;

namespace {

std::vector<std::string> namesOf(const std::vector<FieldInfo>& fields) {
    std::vector<std::string> names;
    for (const FieldInfo& f : fields)
        names.push_back(f.name);
    return names;
}

// Scene files, buttons, delayed calls and the enemies find the objectives by these exact names, in declaration order.
TEST(ObjectivesTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
        std::vector<std::string> methods;
    };
    const Case cases[] = {
        {"DirectionCheckpoint",
         {"Eating", "Drinking", "b_Animator", "NextParticle", "OnObject", "Player", "mainModel", "OnItems", "OffItems",
          "GM", "ActionAnim", "ActionButton", "PlayerCanvas", "EatSound"},
         {"CheckPointTask", "ItemChange"}},
        {"QuestGame",
         {"Player", "Player_mate", "Maincam", "water", "prev_angle", "player_material", "player_texture", "LevelID",
          "QID", "value"},
         {"RemaningEnemies"}},
        {"TriggerScript", {}, {"StayinParking"}},
    };
    TypeRegistry registry;
    registerObjectivesTypes(registry);
    for (const Case& c : cases) {
        const TypeInfo* type = registry.find(c.type);
        // Stops the whole test when a type is absent, since the lines below read through the
        // pointer; the types after it in the table then go unchecked.
        ASSERT_NE(type, nullptr) << c.type;
        std::vector<std::string> methods;
        for (const MethodInfo& m : type->methods)
            methods.push_back(m.name);
        EXPECT_EQ(namesOf(type->fields), c.fields) << c.type;
        EXPECT_EQ(methods, c.methods) << c.type;
    }
    // A name list can't show flags or nested records, so the required mark on GM and the fields of
    // QuestGame's per-level record are checked on their own.
    EXPECT_TRUE(registry.find("DirectionCheckpoint")->findField("GM")->isRequired);
    EXPECT_EQ(namesOf(QuestGame::QuestID::recordInfo().fields), std::vector<std::string>{"Enemies"});
}

} // namespace
