/*
 * Builds the fuzzer's starting material from the type registry: one small JSON scene per component
 * type, and a dictionary of the words such scenes contain. Each seed grows by walking a type's
 * fields recursively; a component reference met on the way adds an object holding the wanted type,
 * so the reference resolves inside the same file. One builder serves all types and resets its
 * state for each seed. The dictionary walks the same field descriptions but collects names instead
 * of values.
 */
#include "fuzz/SceneSeeds.h"

#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace mallard::fuzz {
namespace {

using Json = nlohmann::ordered_json;

// Builds one seed: the seeded object "a" and, on demand, one object per component type a reference wants.
class SeedBuilder {
public:
    // Keeps only a reference, so the registry must outlive the builder.
    SeedBuilder(const TypeRegistry& types) : types_(types) {}

    std::string build(const TypeInfo& type) {
        // Left-overs from the previous seed would put its objects into this one and hand out ids
        // that do not belong here.
        objects_ = Json::array();
        idOfType_.clear();
        // Entered before the fields are walked, so a type that refers back to itself, directly or
        // through others, gets "#a" instead of recursing without end.
        idOfType_[type.name] = "a";
        Json seeded = {{"id", "a"},
                       {"name", "Seeded"},
                       {"tag", "Seed"},
                       {"active", true},
                       {"position", {1, 2, 3}},
                       {"rotation", {0, 90, 0}},
                       {"scale", {1, 1, 1}},
                       {"components", Json::array({component(type)})},
                       {"children", Json::array({{{"id", "target"}, {"name", "Target"}}})}};
        // Building the seeded object has already appended the objects it refers to, so it goes in
        // at the front to come first in the file.
        objects_.insert(objects_.begin(), std::move(seeded));
        return Json{{"objects", objects_}}.dump() + "\n";
    }

private:
    Json component(const TypeInfo& type) {
        Json c = {{"type", type.name}, {"enabled", true}};
        for (const FieldInfo& f : type.fields)
            c[f.name] = value(f, *f.type);
        return c;
    }

    // The id of an object holding a component of this type, made the first time one is wanted.
    std::string objectWith(const TypeInfo& type) {
        // One object per type is enough: a second reference to the same type reuses the first
        // one's id.
        if (auto it = idOfType_.find(type.name); it != idOfType_.end()) return it->second;
        // "a" already takes one entry, so numbering starts at 1: the first referenced type becomes
        // "t1", the next "t2".
        const std::string id = "t" + std::to_string(idOfType_.size());
        // Must come before component() below, or two types that refer to each other would call
        // this method forever.
        idOfType_[type.name] = id;
        Json object = {{"id", id}, {"name", type.name}};
        object["components"] = Json::array({component(type)});
        // Nested objects are appended first: if the seeded type needs B and B needs C, the file
        // lists a, t2 (C), t1 (B).
        objects_.push_back(std::move(object));
        return id;
    }

    // "#id" of that object. Appended: GCC 12 warns falsely on "literal" + string here.
    std::string referenceTo(const TypeInfo& type) {
        std::string reference(1, '#');
        reference += objectWith(type);
        return reference;
    }

    Json value(const FieldInfo& f, const FieldType& t) {
        switch (t.kind) {
        case FieldKind::Bool:
            return true;
        case FieldKind::Int:
            // Takes 1 where the range allows it, else the nearest bound: a range of 5 to 10 gives
            // 5.
            return static_cast<int>(std::clamp(1.0, f.minValue, f.maxValue));
        case FieldKind::Float:
            return std::clamp(0.5, f.minValue, f.maxValue);
        case FieldKind::String:
        case FieldKind::Asset:
            return "seed";
        case FieldKind::Vec3:
            return {1, 2, 3};
        case FieldKind::ObjectRef:
            return "#target";
        case FieldKind::ComponentRef:
            // A reference that names no component type is satisfied by the seeded object itself.
            return t.componentType ? referenceTo(t.componentType()) : std::string("#a");
        case FieldKind::Array:
            return Json::array({value(f, *t.element)});
        case FieldKind::Record:
            return record(t.record());
        }
        return nullptr;
    }

    // Works in two passes: the first gives each field a plain value, the second overwrites method
    // names together with the references they depend on.
    Json record(const RecordInfo& info) {
        Json r = Json::object();
        for (const FieldInfo& f : info.fields)
            r[f.name] = value(f, *f.type);
        // A method name must be one the referenced component has: the reference points at a type with methods.
        for (const FieldInfo& f : info.fields) {
            // methodOf names the sibling field that holds the reference. For a pair target and
            // method, where the target's type has methods, "seed" in method becomes that type's
            // first method name.
            const FieldInfo* target = f.methodOf ? info.findField(f.methodOf) : nullptr;
            if (!target || target->type->kind != FieldKind::ComponentRef) continue;
            // An untyped reference first got "#a", whose component may have no methods, so a type
            // that has some is looked up.
            const TypeInfo* type = target->type->componentType ? &target->type->componentType() : typeWithMethods();
            if (!type || type->methods.empty()) continue;
            r[target->name] = referenceTo(*type);
            r[f.name] = type->methods.front().name;
        }
        return r;
    }

    const TypeInfo* typeWithMethods() const {
        const std::vector<const TypeInfo*> all = types_.all();
        const auto it = std::ranges::find_if(all, [](const TypeInfo* t) { return !t->methods.empty(); });
        return it == all.end() ? nullptr : *it;
    }

    const TypeRegistry& types_;
    Json objects_;
    std::map<std::string, std::string> idOfType_;
};

// Arrays are unwrapped down to their element, so the field names of records inside lists are found
// too; the set absorbs names that several types share.
void addFieldNames(const std::vector<FieldInfo>& fields, std::set<std::string>& words) {
    for (const FieldInfo& f : fields) {
        words.insert(f.name);
        const FieldType* t = f.type;
        while (t->kind == FieldKind::Array)
            t = t->element;
        if (t->kind == FieldKind::Record) addFieldNames(t->record().fields, words);
    }
}

} // namespace

// The "type_" prefix is also how the seed program recognises old seeds to delete, so both places
// must change together.
std::map<std::string, std::string> sceneSeeds(const TypeRegistry& types) {
    std::map<std::string, std::string> seeds;
    SeedBuilder builder(types);
    for (const TypeInfo* type : types.all())
        seeds["type_" + type->name + ".json"] = builder.build(*type);
    return seeds;
}

std::string sceneDictionary(const TypeRegistry& types) {
    std::set<std::string> words = {"objects", "object", "children", "components", "type",     "id",
                                   "name",    "tag",    "active",   "position",   "rotation", "scale",
                                   "enabled", "#",      "#a",       "#a/",        "#target"};
    for (const TypeInfo* type : types.all()) {
        words.insert(type->name);
        addFieldNames(type->fields, words);
        for (const MethodInfo& m : type->methods)
            words.insert(m.name);
    }
    std::string dictionary = "# Scene file keys, component types, field and method names (written by fuzz_seeds).\n";
    for (const std::string& word : words) {
        // Each word as a JSON string, quotes included: that is how it appears in a file.
        dictionary += '"';
        // dump() adds the JSON quotes, and the loop escapes them and any backslash for the
        // dictionary's own quoting: the word id becomes "id" and is written as "\"id\"".
        for (const char c : Json(word).dump())
            dictionary += c == '"' || c == '\\' ? std::string{'\\', c} : std::string(1, c);
        dictionary += "\"\n";
    }
    return dictionary;
}

} // namespace mallard::fuzz
