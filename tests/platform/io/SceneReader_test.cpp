/*
 * Gives scene texts to a SceneReader under the name test.json and checks either the finished
 * objects or the exact errors. The reader works in stages: read parses and checks the whole text,
 * build makes the objects in slices until it returns true, and takeRoots hands over the finished
 * trees. Waypoint, Marker and Route supply the fields to convert, from plain numbers to references
 * and arrays of records. References are written as #id or #id/Type. The error tests stop after
 * read, because a bad text must be refused before anything is built.
 */
#include "platform/io/SceneReader.h"
#include "support/World.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// A record held in Route's waypoints array, so an error in it carries both the index and the
// field, as in waypoints[0].seconds.
struct Waypoint {
    Ref<SceneObject> point;
    float seconds = 3.0f;
    // Typed as the base class, so it can refer to components of different types; #a/Marker picks
    // one of them by type, while #a gives only the object.
    Ref<Component> listener;
    std::string arrive;
    MALLARD_RECORD();
};
// arrive holds the name of a method that must exist on what listener refers to. With a Marker as
// listener, "Reached" is accepted and "Rached" is an error found while reading, not when the
// method would be called.
MALLARD_DEFINE_RECORD(Waypoint, "Waypoint", field<&Waypoint::point>("point"), field<&Waypoint::seconds>("seconds"),
                      field<&Waypoint::listener>("listener"),
                      field<&Waypoint::arrive>("arrive").methodOfTarget("listener"));

class Marker : public Component {
    MALLARD_COMPONENT(Marker)
    int32_t level = 0;
    // Empty because only its name matters: being listed under methods below is what lets arrive
    // name it.
    void Reached() {}
};
// The range is enforced while reading: a level of 7 is built, and 101 is refused with both bounds
// in the message.
MALLARD_DEFINE_COMPONENT(Marker, {.fields = {field<&Marker::level>("level").range(0, 100)},
                                  .methods = {method<&Marker::Reached>("Reached")}});

// Has fields of many kinds side by side. A field left out of the text keeps its default, so an
// error case needs to give only the field it is about, plus owner.
class Route : public Component {
    MALLARD_COMPONENT(Route)
    bool loop = false;
    int32_t laps = 1;
    float speed = 1.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    Ref<SceneObject> start;
    // Written as an object's id, it resolves to the Marker on that object. An object without a
    // Marker is an error, and so is #a/Route, which names a component of another type.
    Ref<Marker> marker;
    // An asset is written as its bare name, without the # that marks a reference.
    SoundAsset horn;
    // Elements are checked one by one, and the error names the position: in ["#a", 3] it is
    // stops[1].
    std::vector<Ref<SceneObject>> stops;
    std::vector<Waypoint> waypoints;
    // Required: a Route without it is an error, so cases about other fields set it to keep their
    // own error the only one.
    Ref<SceneObject> owner;
};
MALLARD_DEFINE_COMPONENT(
    Route, {.fields = {field<&Route::loop>("loop"), field<&Route::laps>("laps"), field<&Route::speed>("speed"),
                       field<&Route::label>("label"), field<&Route::offset>("offset"), field<&Route::start>("start"),
                       field<&Route::marker>("marker"), field<&Route::horn>("horn"), field<&Route::stops>("stops"),
                       field<&Route::waypoints>("waypoints"), field<&Route::owner>("owner").required()}});

// A world whose scene files may name the two types above.
struct ReaderWorld : test::World {
    // Registration has to come before reading, since the reader refuses a component whose type the
    // engine does not know. Tests whose texts have no components use the plain test::World.
    ReaderWorld() {
        engine().types().add(Marker::staticType());
        engine().types().add(Route::staticType());
    }
};

// Takes a text all the way to finished objects. A refused text gives an empty list, so the caller
// must check the size before using a root. The caller owns the roots, and children are reached
// through their parents.
std::vector<std::unique_ptr<SceneObject>> readScene(Engine& engine, const std::string& text) {
    SceneReader reader(engine, "test.json");
    if (!reader.read(text, false)) return {};
    // The smallest slice makes the work stop and resume as often as possible. build must have
    // returned true before takeRoots is called.
    while (!reader.build(1)) {
    }
    return reader.takeRoots();
}

// start and marker on A refer to #b, which comes later in the text, so a reference cannot depend
// on its target having been read already. A also refers to itself, through owner and stops.
TEST(SceneReader, BuildsObjectsFieldsChildrenAndReferences) {
    ReaderWorld world;
    auto roots = readScene(world.engine(), R"({"objects": [
        {"id": "a", "name": "A", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Route", "loop": true, "laps": 4, "speed": 2.5, "label": "x", "offset": [1, 0, 0],
                         "start": "#b", "marker": "#b", "horn": "quack", "stops": ["#a", "#b"],
                         "waypoints": [{"point": "#b", "seconds": 5}], "owner": "#a"}],
         "children": [{"id": "b", "name": "B", "active": false, "components": [{"type": "Marker", "level": 7}]}]}
    ]})");
    // B is nested under A, so it must arrive as a child and not as a second root.
    ASSERT_EQ(roots.size(), 1u);
    SceneObject& a = *roots[0];
    SceneObject& b = a.child(0);
    const Route& r = *a.getComponent<Route>();
    EXPECT_EQ(a.tag, "Player");
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(r.loop);
    EXPECT_EQ(r.laps, 4);
    EXPECT_EQ(r.speed, 2.5f);
    EXPECT_EQ(r.offset, glm::vec3(1, 0, 0));
    EXPECT_EQ(r.start.get(), &b);
    // The text gives the object's id, "#b", yet the field must hold the component, because it is a
    // Ref<Marker>.
    EXPECT_EQ(r.marker.get(), b.getComponent<Marker>());
    EXPECT_EQ(r.horn.name, "quack");
    ASSERT_EQ(r.stops.size(), 2u);
    EXPECT_EQ(r.stops[0].get(), &a);
    ASSERT_EQ(r.waypoints.size(), 1u);
    EXPECT_EQ(r.waypoints[0].point.get(), &b);
    // Differs from the default of 3, so the value can only have come from the text.
    EXPECT_EQ(r.waypoints[0].seconds, 5.0f);
    // A turn of 90 about the y axis carries forward onto +x, which shows that the text gives
    // degrees. The sine and cosine behind it are rounded, hence the tolerance.
    EXPECT_NEAR(a.transform().forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(b.getComponent<Marker>()->level, 7);
}

// One row of the error table: what becomes part of the test's name, text is the scene, and error
// is the complete message expected.
struct BadFile {
    const char* what;
    const char* text;
    // Syntax errors give a line and column; faults in well-formed JSON give the object's path,
    // then the component and field where there is one. In the syntax case, column 16 of the second
    // line is the second comma, and in the overflow case column 45 is the last digit of 1e400.
    const char* error;
};
// GoogleTest finds this by argument-dependent lookup and prints the parameter with it; otherwise a
// failure would show the struct as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.what;
}

class SceneReaderErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(SceneReaderErrors, LogOneClearErrorAndBuildNothing) {
    ReaderWorld world;
    SceneReader reader(world.engine(), "test.json");
    EXPECT_FALSE(reader.read(GetParam().text, false));
    EXPECT_EQ(reader.objectCount(), 0u);
    // Comparing with a list of one also fails when a fault causes follow-up errors, so a text in
    // the table must hold a single fault.
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{GetParam().error});
}

// The numbers are picked to overflow at different stages. 1e400 is too big even for a double, so
// parsing itself fails; 1e300 and 1e39 fit a double but not a float, so they are errors of the
// position or field. 4294967296 is 2 to the power 32: cut to 32 bits it would become 0 and pass
// the range of level. 18446744073709551615 would turn into -1 if read as signed, so the message
// must show the number as written.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneReaderErrors,
    ::testing::Values(
        BadFile{"syntax", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}",
                "test.json: line 2, column 16: JSON syntax error while parsing object key - unexpected ','; expected "
                "string literal"},
        BadFile{"no objects", R"({"things": []})", "test.json: expected an \"objects\" array at the top level"},
        BadFile{"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Rout"}]}]})",
                "test.json: object \"A\": unknown component type \"Rout\""},
        BadFile{
            "unknown field",
            R"({"objects": [{"id": "a", "name": "A", "children": [{"name": "B", "components": [{"type": "Marker", "levle": 1}]}]}]})",
            "test.json: object \"A/B\", component Marker: unknown field \"levle\""},
        BadFile{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "level": "3"}]}]})",
                "test.json: object \"A\", component Marker, field \"level\": expected integer, got string"},
        BadFile{"int range", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "level": 4294967296}]}]})",
                "test.json: object \"A\", component Marker, field \"level\": 4294967296 does not fit a 32-bit integer"},
        BadFile{
            "dangling",
            R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Route", "start": "#zz", "owner": "#a"}]}]})",
            "test.json: object \"A\", component Route, field \"start\": no object with id \"#zz\""},
        BadFile{
            "mistyped",
            R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Route", "marker": "#a/Route", "owner": "#a"}]}]})",
            "test.json: object \"A\", component Route, field \"marker\": expected a reference to a Marker, got "
            "\"#a/Route\""},
        BadFile{
            "component missing",
            R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Route", "marker": "#a", "owner": "#a"}]}]})",
            "test.json: object \"A\", component Route, field \"marker\": object \"#a\" has no Marker"},
        BadFile{"required", R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Route"}]}]})",
                "test.json: object \"A\", component Route, field \"owner\": required reference is not set"},
        BadFile{
            "array element",
            R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Route", "stops": ["#a", 3], "owner": "#a"}]}]})",
            "test.json: object \"A\", component Route, field \"stops[1]\": expected object reference, got number"},
        BadFile{
            "record field",
            R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Route", "waypoints": [{"seconds": true}], "owner": "#a"}]}]})",
            "test.json: object \"A\", component Route, field \"waypoints[0].seconds\": expected number, got boolean"},
        BadFile{
            "method of target",
            R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Marker"}, {"type": "Route", "waypoints": [{"listener": "#a", "arrive": "Reached"}, {"listener": "#a/Marker", "arrive": "Rached"}], "owner": "#a"}]}]})",
            "test.json: object \"A\", component Route, field \"waypoints[1].arrive\": Marker has no callable method "
            "named \"Rached\""},
        BadFile{"duplicate id", R"({"objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})",
                "test.json: object \"B\": duplicate id \"a\""},
        BadFile{"unknown key", R"({"objects": [{"name": "A", "colour": 1}]})",
                "test.json: object \"A\": unknown key \"colour\""},
        BadFile{"number overflow", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
                "test.json: line 1, column 45: JSON number overflow parsing '1e400'"},
        BadFile{"key twice",
                R"({"objects": [{"name": "A", "components": [{"type": "Marker", "level": 1, "level": 2}]}]})",
                "test.json: JSON key \"level\" appears twice in /objects/0/components/0"},
        BadFile{"position too big for a float", R"({"objects": [{"name": "A", "position": [0, 1e300, 0]}]})",
                "test.json: object \"A\": \"position\": 1e+300 does not fit a 32-bit float"},
        BadFile{
            "float field too big",
            R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Route", "speed": -1e300, "owner": "#a"}]}]})",
            "test.json: object \"A\", component Route, field \"speed\": -1e+300 does not fit a 32-bit float"},
        BadFile{
            "vec3 field too big",
            R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Route", "offset": [1e39, 0, 0], "owner": "#a"}]}]})",
            "test.json: object \"A\", component Route, field \"offset\": 1e+39 does not fit a 32-bit float"},
        BadFile{"unsigned past int64",
                R"({"objects": [{"name": "A", "components": [{"type": "Marker", "level": 18446744073709551615}]}]})",
                "test.json: object \"A\", component Marker, field \"level\": 18446744073709551615 does not fit a "
                "32-bit integer"},
        BadFile{"outside the declared range",
                R"({"objects": [{"name": "A", "components": [{"type": "Marker", "level": 101}]}]})",
                "test.json: object \"A\", component Marker, field \"level\": 101 is outside the range 0 to 100"},
        BadFile{"control characters", "{\"objects\": [{\"name\": \"A\\nB\", \"col\\u0000our\": 1}]}",
                "test.json: object \"A\\nB\": unknown key \"col\\x00our\""},
        BadFile{"bytes that are not UTF8", "{\"objects\": [{\"name\": \"\xff\"}]}",
                "test.json: line 1, column 24: JSON syntax error while parsing value - invalid string: ill-formed "
                "UTF-8 byte; last read: '\"\\xff'"}),
    [](const auto& param) {
        // GoogleTest allows only letters, digits and underscores in these names, so "int range"
        // becomes "int_range". Names must also be unique, so two rows cannot share the same what.
        std::string name = param.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// A component "type" that is not a string, on an object that others reference or bind methods on, is an error of
// that component, never an exception out of the reader.
TEST(SceneReader, AComponentTypeThatIsNotAStringIsAnErrorWhereverItIsLookedAt) {
    for (const char* type : {"5", "null", "[]"}) {
        // A new world for each type starts with an empty log, so the errors compared below belong
        // to this text alone.
        ReaderWorld world;
        SceneReader reader(world.engine(), "test.json");
        // The bad component sits on A, and B looks at A's components twice: marker searches them
        // for a Marker, and arrive for a method.
        const std::string text = std::string(R"({"objects": [{"id": "a", "name": "A", "components": [{"type": )") +
                                 type +
                                 R"(}]}, {"id": "b", "name": "B", "components": [{"type": "Route", "marker": "#a",
                                    "waypoints": [{"listener": "#a", "arrive": "Reached"}], "owner": "#b"}]}]})";
        EXPECT_FALSE(reader.read(text, false));
        // Two errors and not three: the bad type itself, and the marker that finds no Marker on A.
        // The method binding on the same object adds none. B is still checked although A has
        // already failed.
        EXPECT_EQ(world.log().errors(),
                  (std::vector<std::string>{
                      "test.json: object \"A\": every component needs a \"type\" string",
                      "test.json: object \"B\", component Route, field \"marker\": object \"#a\" has no Marker"}))
            << type;
    }
}

TEST(SceneReader, UnnamedAndSameNamedSiblingsCarryTheirIndexInPaths) {
    test::World world;
    SceneReader reader(world.engine(), "test.json");
    // The index is the place among all siblings, counted from 0, and not among the unnamed ones
    // alone: the nameless third child is Object[2]. Duck has a name of its own among its siblings,
    // so its path carries no index.
    EXPECT_FALSE(reader.read(R"({"objects": [
        {"name": "Pond", "children": [{"name": "Reed"}, {"name": "Reed", "colour": 1}, {"colour": 2},
                                      {"name": "Duck", "colour": 3}]},
        {"colour": 4}]})",
                             false));
    // One read reports the four faults together, in the order of the text, so an error in one
    // object does not stop the checks on the next.
    EXPECT_EQ(world.log().errors(), (std::vector<std::string>{
                                        "test.json: object \"Pond/Reed[1]\": unknown key \"colour\"",
                                        "test.json: object \"Pond/Object[2]\": unknown key \"colour\"",
                                        "test.json: object \"Pond/Duck\": unknown key \"colour\"",
                                        "test.json: object \"Object[1]\": unknown key \"colour\"",
                                    }));
}

// Wraps a Leaf in the given number of objects named L, so the depth is levels + 1: nested(2) gives
// L, L, Leaf. The second loop closes one children array and its object per level, and the final
// "]}" closes the objects array and the whole text.
std::string nested(int levels) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "L", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

TEST(SceneReader, NestingIsCappedWithOneClearError) {
    test::World world;
    {
        SceneReader reader(world.engine(), "test.json");
        // One wrapper fewer than the limit plus the Leaf is exactly the deepest nesting allowed:
        // 63 + 1 for a limit of 64.
        EXPECT_TRUE(reader.read(nested(SceneReader::kMaxObjectDepth - 1), false));
        // The count is known after read alone; build is not called here.
        EXPECT_EQ(reader.objectCount(), static_cast<size_t>(SceneReader::kMaxObjectDepth));
    }
    SceneReader reader(world.engine(), "test.json");
    EXPECT_FALSE(reader.read(nested(SceneReader::kMaxObjectDepth), false));
    // One L here and one more per round give as many as the limit. The error names the deepest
    // object allowed, whose children are refused, so Leaf is not in the path.
    std::string path = "L";
    for (int i = 1; i < SceneReader::kMaxObjectDepth; ++i)
        path += "/L";
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{"test.json: object \"" + path +
                                                             "\": \"children\" nested deeper than 64 levels"});
    world.log().clear();
    // Far deeper than the stack could take were it walked recursively.
    EXPECT_FALSE(reader.read(nested(100000), false));
    // Each object level takes two JSON levels, an object and its children array. The case above
    // reaches 2 + 128 + 1 = 131, under 256, and so gets the error about children; this text hits
    // the JSON limit first.
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{"test.json: JSON nested deeper than 256 levels"});
}

} // namespace
