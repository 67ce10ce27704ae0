#include "platform/io/SceneReader.h"

#include "platform/core/Log.h"
#include "platform/io/FileReader.h"
#include "platform/io/JsonDocument.h"
#include "platform/io/JsonParser.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>

namespace mallard {

using Json = JsonValue;

namespace {

struct RefText {
    std::string id;
    std::string type; // empty: "#id" alone
};

// Splits at the first slash: "#door/Lever" gives id "door" and type "Lever", "#door" gives an
// empty type, and "#" alone is refused. "#/Lever" passes here with an empty id, which the id
// lookup then misses because collect stores no empty id.
std::optional<RefText> parseRef(std::string_view text) {
    if (text.size() < 2 || text[0] != '#') return std::nullopt;
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return RefText{std::string(text.substr(1)), ""};
    return RefText{std::string(text.substr(1, slash - 1)), std::string(text.substr(slash + 1))};
}

bool isVec3(const Json& v) {
    // The size is tested before the elements are touched, so a shorter array is never indexed past
    // its end.
    return v.isArray() && v.size() == 3 && v[0].isNumber() && v[1].isNumber() && v[2].isNumber();
}

glm::vec3 toVec3(const Json& v) {
    return {v[0].toFloat(), v[1].toFloat(), v[2].toFloat()};
}

// The first element of an array of numbers that does not fit a float, if any.
std::optional<Json> firstNotFittingFloat(const Json& numbers) {
    for (size_t i = 0; i < numbers.size(); ++i)
        if (!fitsFloat(numbers[i].toDouble())) return numbers[i];
    return std::nullopt;
}

// The "type" of a component entry, or "" when it has no string there.
std::string_view componentTypeOf(const Json& c) {
    const auto type = c.find("type");
    return type && type->isString() ? type->string() : std::string_view{};
}

std::string_view nameOf(const Json& node) {
    const auto name = node.find("name");
    return name && name->isString() ? name->string() : std::string_view{};
}

// A bound of a field's range as people write it: 10000, 0.5, 1e+12.
std::string numberText(double value) {
    // A stream writes six significant digits and drops trailing zeros, where std::to_string would
    // turn 0.5 into 0.500000.
    std::ostringstream out;
    out << value;
    return out.str();
}

// A value for an error message, short even when the file holds a huge one there.
std::string shortText(const Json& v) {
    constexpr size_t kMaxChars = 60;
    // Long arrays are answered before dump(), so a huge one is not written out just to be cut. Up
    // to 8 elements are written and then cut at kMaxChars.
    if (v.isArray() && v.size() > 8) return "an array of " + std::to_string(v.size()) + " values";
    const std::string text = v.dump();
    return text.size() <= kMaxChars ? text : text.substr(0, kMaxChars) + "...";
}

} // namespace

struct SceneReader::Impl {
    struct Entry {
        Json node;
        int parent;      // index of the parent entry, -1 for a root
        uint32_t index;  // among its siblings
        bool showsIndex; // unnamed, or a sibling has the same name
    };

    // The object path of an entry for error messages, built only when one is reported: "Pond/Reed[2]".
    std::string pathOf(size_t entry) const {
        // Walks from the entry up to its root, so the parts come leaf first and are joined in
        // reverse: {"Reed[2]", "Pond"} becomes "Pond/Reed[2]".
        std::vector<std::string> parts;
        for (int i = static_cast<int>(entry); i >= 0; i = entries[static_cast<size_t>(i)].parent) {
            const Entry& e = entries[static_cast<size_t>(i)];
            const std::string_view name = nameOf(e.node);
            std::string part(name.empty() ? "Object" : name);
            if (e.showsIndex) {
                part += '[';
                part += std::to_string(e.index);
                part += ']';
            }
            parts.push_back(std::move(part));
        }
        std::string path;
        // Appended piece by piece: GCC 12 warns falsely on "literal" + string here.
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            if (!path.empty()) path += '/';
            path += *it;
        }
        return path;
    }

    std::optional<JsonDocument> document;
    std::vector<Entry> entries;
    std::map<std::string, size_t, std::less<>> ids;
};

struct SceneReader::Building {
    // A reference to set once all objects exist. ref points into a component already built, so
    // that field must not move before the end of the build.
    struct PendingRef {
        RefBase* ref;
        const FieldType* type;
        RefText text;
    };

    std::vector<SceneObject*> built; // by entry
    std::vector<PendingRef> pendingRefs;
    // Keeps a further call of build after the end from assigning the references again.
    bool refsSet = false;
};

SceneReader::SceneReader(Engine& engine, std::string fileLabel)
    : impl_(std::make_shared<Impl>()), building_(std::make_unique<Building>()), engine_(engine),
      file_(printable(fileLabel)) {}

SceneReader::SceneReader(Engine& engine, std::string fileLabel, std::shared_ptr<const Impl> parsed)
    : impl_(std::move(parsed)), building_(std::make_unique<Building>()), engine_(engine), file_(printable(fileLabel)),
      objectCount_(impl_->entries.size()), valid_(true) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
SceneReader::~SceneReader() = default;

namespace {

// Validation of one file, collecting every error with its place.
class Validator {
public:
    // Holds references to the reader's own state, so it must not outlive the read call that makes
    // it.
    Validator(const std::string& file, const TypeRegistry& types, std::vector<std::string>& errors,
              SceneReader::Impl& impl)
        : file_(file), types_(types), errors_(errors), impl_(impl) {}

    // Lists the objects of a "objects" or "children" array under parent (-1: the roots).
    void collectSiblings(const Json& list, int parent, int depth) {
        // Worked out once for the whole list, so that comparing names does not cost a pass over
        // all siblings for each object.
        const std::vector<bool> shared = sharedNames(list);
        for (size_t i = 0; i < list.size(); ++i)
            collect(list[i], parent, static_cast<uint32_t>(i), nameOf(list[i]).empty() || shared[i], depth);
    }

    // Adds the object, then its whole subtree, to the entries. The entry is pushed before anything
    // is checked, because error messages build their path from it. It is kept as a number, since
    // pushes further down may move the array.
    void collect(const Json& node, int parent, uint32_t index, bool showsIndex, int depth) {
        const size_t entry = impl_.entries.size();
        impl_.entries.push_back({node, parent, index, showsIndex});
        entry_ = entry;
        if (!node.isObject()) return objectError("expected a JSON object");
        if (auto id = node.find("id")) {
            if (!id->isString() || id->string().empty())
                objectError("\"id\" must be a non-empty string");
            else if (!impl_.ids.emplace(std::string(id->string()), entry).second)
                objectError("duplicate id \"" + std::string(id->string()) + "\"");
        }
        auto children = node.find("children");
        if (!children) return;
        if (!children->isArray()) return objectError("\"children\" must be an array");
        // Roots have depth 1. An object at the limit may still carry an empty "children" array, as
        // that adds no level.
        if (depth >= SceneReader::kMaxObjectDepth && !children->empty())
            return objectError("\"children\" nested deeper than " + std::to_string(SceneReader::kMaxObjectDepth) +
                               " levels");
        // The recursion comes last: it moves entry_ on to the descendants, so an error reported
        // after it would name the wrong object.
        collectSiblings(*children, static_cast<int>(entry), depth + 1);
    }

    // Checks one object's own keys and components, without its children, which have entries of
    // their own. All ids must be collected first, because references are resolved here.
    void checkObject(size_t entry) {
        entry_ = entry;
        const Json node = impl_.entries[entry].node;
        if (!node.isObject()) return;
        // One pass over the keys: files hold thousands of objects.
        for (size_t i = 0; i < node.size(); ++i) {
            const std::string_view key = node.key(i);
            const Json value = node[i];
            if (key == "name" || key == "tag") {
                if (!value.isString()) objectError("\"" + std::string(key) + "\" must be a string");
            } else if (key == "active") {
                if (!value.isBoolean()) objectError("\"active\" must be a boolean");
            } else if (key == "position" || key == "rotation" || key == "scale") {
                if (!isVec3(value))
                    objectError("\"" + std::string(key) + "\" must be [x, y, z]");
                else if (const auto big = firstNotFittingFloat(value))
                    objectError("\"" + std::string(key) + "\": " + big->dump() + " does not fit a 32-bit float");
            } else if (key == "components") {
                if (!value.isArray()) {
                    objectError("\"components\" must be an array");
                    continue;
                }
                for (size_t c = 0; c < value.size(); ++c)
                    checkComponent(value[c]);
            } else if (key != "id" && key != "children") {
                // "id" and "children" are let through silently because collect has already checked
                // them.
                objectError("unknown key \"" + std::string(key) + "\"");
            }
        }
    }

private:
    struct Range {
        double min, max;
    };

    // Which siblings share their name with another. Sorted by the names' hashes, so that copies sit side by side
    // and a scene of thousands of distinct names costs a sort of numbers.
    static std::vector<bool> sharedNames(const Json& list) {
        struct Named {
            size_t hash;
            std::string_view name;
            uint32_t index;
        };
        // For "Reed", "Pond", "Reed" the sort brings both Reeds together whatever the hash order,
        // and the result is {true, false, true}.
        std::vector<Named> named(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string_view name = nameOf(list[i]);
            named[i] = {std::hash<std::string_view>{}(name), name, static_cast<uint32_t>(i)};
        }
        const auto byHashThenName = [](const Named& a, const Named& b) {
            return a.hash != b.hash ? a.hash < b.hash : a.name < b.name;
        };
        std::sort(named.begin(), named.end(), byHashThenName);
        std::vector<bool> shared(list.size(), false);
        // The names are compared too, since different names can have equal hashes. Each equal pair
        // marks both sides, so three copies are all marked.
        for (size_t i = 1; i < named.size(); ++i)
            if (named[i].hash == named[i - 1].hash && named[i].name == named[i - 1].name)
                shared[named[i].index] = shared[named[i - 1].index] = true;
        return shared;
    }

    void checkComponent(const Json& c) {
        // Set before any check, because componentError and fieldError print it.
        component_ = componentTypeOf(c);
        // Reported at the object, as there is no type name yet to call the component by.
        if (component_.empty()) return objectError("every component needs a \"type\" string");
        const TypeInfo* type = types_.find(component_);
        if (!type) return objectError("unknown component type \"" + std::string(component_) + "\"");
        for (size_t i = 0; i < c.size(); ++i) {
            const std::string key(c.key(i));
            const Json value = c[i];
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.isBoolean()) fieldError("enabled", std::string("expected boolean, got ") + value.typeName());
                continue;
            }
            const FieldInfo* f = type->findField(key);
            if (!f) {
                componentError("unknown field \"" + key + "\"");
                continue;
            }
            checkValue(*f->type, value, key, {f->minValue, f->maxValue});
        }
        // A separate pass over the type's fields, since the loop over the file's keys cannot
        // notice a field that is absent. An explicit null counts as not set.
        for (const FieldInfo& f : type->fields)
            if (f.isRequired) {
                const auto value = c.find(f.name);
                if (!value || value->isNull()) fieldError(f.name, "required reference is not set");
            }
    }

    // Checks a value against its field type, going down into arrays and records while field grows
    // into a path such as "slots[2].target". assignValue follows the same cases without tests, so
    // a kind added or loosened here must be handled there as well.
    void checkValue(const FieldType& t, const Json& v, const std::string& field, Range range) {
        // Reports a mismatch and passes the result on, so that a case can stop before it reads the
        // value as the wrong kind.
        auto expect = [&](bool ok) {
            if (!ok) fieldError(field, "expected " + t.describe() + ", got " + v.typeName());
            return ok;
        };
        switch (t.kind) {
        case FieldKind::Bool:
            expect(v.isBoolean());
            return;
        case FieldKind::Int:
            // The library reads 3.0 as a float, so only numbers written as integers pass.
            // 3000000000 is an integer but is refused below for exceeding 2147483647.
            if (!expect(v.isInteger())) return;
            // Unsigned JSON numbers past INT64_MAX would read back negative as int64.
            if (v.isUnsigned() ? v.toUint64() > static_cast<uint64_t>(INT32_MAX)
                               : v.toInt64() < INT32_MIN || v.toInt64() > INT32_MAX)
                return fieldError(field, v.dump() + " does not fit a 32-bit integer");
            checkRange(v, field, range);
            return;
        case FieldKind::Float:
            if (!expect(v.isNumber())) return;
            if (!fitsFloat(v.toDouble())) return fieldError(field, v.dump() + " does not fit a 32-bit float");
            checkRange(v, field, range);
            return;
        case FieldKind::String:
        case FieldKind::Asset:
            expect(v.isString());
            return;
        case FieldKind::Vec3:
            if (!isVec3(v)) return fieldError(field, "expected [x, y, z], got " + shortText(v));
            if (const auto big = firstNotFittingFloat(v))
                fieldError(field, big->dump() + " does not fit a 32-bit float");
            return;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            // Null means an unset reference and is accepted here; checkComponent refuses it where
            // the field is required.
            if (!v.isNull() && expect(v.isString())) checkRef(t, std::string(v.string()), field);
            return;
        case FieldKind::Array:
            // The bounds of an array field apply to each element, while the fields of a record
            // bring their own.
            if (expect(v.isArray()))
                for (size_t i = 0; i < v.size(); ++i)
                    checkValue(*t.element, v[i], field + "[" + std::to_string(i) + "]", range);
            return;
        case FieldKind::Record:
            if (!expect(v.isObject())) return;
            for (size_t i = 0; i < v.size(); ++i) {
                const std::string key(v.key(i));
                const FieldInfo* f = t.record().findField(key);
                if (!f)
                    fieldError(field, "unknown field \"" + key + "\" in " + t.record().name);
                else
                    checkValue(*f->type, v[i], field + "." + key, {f->minValue, f->maxValue});
            }
            // Method names need the reference beside them in the record, so they are looked at
            // after the record's keys. A name that is not a string is skipped, as its type has
            // been checked above.
            for (const FieldInfo& f : t.record().fields) {
                if (!f.methodOf) continue;
                if (const auto method = v.find(f.name); method && method->isString())
                    checkMethodName(v, f, field + "." + f.name);
            }
            return;
        }
    }

    void checkRange(const Json& v, const std::string& field, Range range) {
        // Both bounds belong to the range: with 0 to 1, the values 0 and 1 pass.
        const double value = v.toDouble();
        if (value < range.min || value > range.max)
            fieldError(field,
                       v.dump() + " is outside the range " + numberText(range.min) + " to " + numberText(range.max));
    }

    // Resolves a reference against the file's JSON, since no object is built yet. For a field that
    // wants a Lever, "#door" and "#door/Lever" both pass if the object has one, and "#door/Lamp"
    // is refused.
    void checkRef(const FieldType& t, const std::string& text, const std::string& field) {
        const std::optional<RefText> ref = parseRef(text);
        if (!ref) return fieldError(field, "\"" + text + "\" is not a reference (\"#id\" or \"#id/Type\")");
        auto it = impl_.ids.find(ref->id);
        if (it == impl_.ids.end()) return fieldError(field, "no object with id \"#" + ref->id + "\"");
        if (t.kind == FieldKind::ObjectRef) {
            if (!ref->type.empty())
                fieldError(field, "expected an object reference, got the component reference \"" + text + "\"");
            return;
        }
        // The field's component type decides, and the type in the text counts only where the field
        // names none. build makes the same choice, so the two must change together.
        const std::string wanted = t.componentType ? t.componentType().name : ref->type;
        if (!ref->type.empty() && t.componentType && ref->type != wanted)
            return fieldError(field, "expected a reference to a " + wanted + ", got \"" + text + "\"");
        const Json target = impl_.entries[it->second].node;
        if (!wanted.empty() && !hasComponent(target, wanted))
            return fieldError(field, "object \"#" + ref->id + "\" has no " + wanted);
        // With no type from either side build takes the object's first component, so there has to
        // be one.
        if (wanted.empty() && !hasAnyComponent(target))
            fieldError(field, "object \"#" + ref->id + "\" has no component");
    }

    // The method named by record field f must be callable on the component its sibling reference points at.
    void checkMethodName(const Json& record, const FieldInfo& f, const std::string& field) {
        // The caller has already made sure that the record holds a string under f.name, which is
        // read below without a test.
        const auto target = record.find(f.methodOf);
        if (!target || !target->isString()) return; // an unset target is the reference's own concern
        const std::optional<RefText> ref = parseRef(target->string());
        auto it = ref ? impl_.ids.find(ref->id) : impl_.ids.end();
        if (it == impl_.ids.end()) return; // reported with the reference
        const Json node = impl_.entries[it->second].node;
        // For "#id" alone the method is looked up on the object's first component, the one build
        // assigns when the reference field names no component type.
        const std::string_view typeName = ref->type.empty() ? firstComponentType(node) : ref->type;
        const TypeInfo* type = types_.find(typeName);
        const std::string method(record.find(f.name)->string());
        if (type && !type->findMethod(method))
            fieldError(field, std::string(typeName) + " has no callable method named \"" + method + "\"");
    }

    // A reference may lead to an object that checkObject has not reached, so "components" can
    // still be any kind of value here.
    static std::optional<Json> componentsOf(const Json& node) {
        const auto components = node.find("components");
        return components && components->isArray() ? components : std::nullopt;
    }

    static std::string_view firstComponentType(const Json& node) {
        // The first element may be indexed because hasAnyComponent has ruled out a missing or
        // empty array.
        return hasAnyComponent(node) ? componentTypeOf((*componentsOf(node))[0]) : std::string_view{};
    }

    static bool hasComponent(const Json& node, const std::string& type) {
        const auto components = componentsOf(node);
        if (!components) return false;
        for (size_t i = 0; i < components->size(); ++i)
            if (componentTypeOf((*components)[i]) == type) return true;
        return false;
    }

    static bool hasAnyComponent(const Json& node) {
        const auto components = componentsOf(node);
        return components && !components->empty();
    }

    // Errors at the current object, at its current component, and at a field of that component.
    void objectError(const std::string& message) { error("object \"" + impl_.pathOf(entry_) + "\": " + message); }
    void componentError(const std::string& message) { error(componentPlace() + ": " + message); }
    void fieldError(const std::string& field, const std::string& message) {
        error(componentPlace() + ", field \"" + field + "\": " + message);
    }
    std::string componentPlace() const {
        return "object \"" + impl_.pathOf(entry_) + "\", component " + std::string(component_);
    }

    // Only the message goes through printable, as it may quote text from the file; file_ went
    // through it in the constructor.
    void error(const std::string& message) { errors_.push_back(file_ + ": " + printable(message)); }

    const std::string& file_;
    const TypeRegistry& types_;
    std::vector<std::string>& errors_;
    SceneReader::Impl& impl_;
    // The place being checked, kept here so that error messages need no extra arguments. Both must
    // be set before the matching error method is called.
    size_t entry_ = 0;
    std::string_view component_;
};

} // namespace

bool SceneReader::read(const std::string& text, bool isTemplate) {
    auto fresh = std::make_shared<Impl>();
    Impl& impl = *fresh;
    impl_ = fresh;
    *building_ = {};
    built_ = 0;
    roots_.clear();
    errors_.clear();
    std::string syntax;
    impl.document = JsonDocument::parse(text, syntax);
    if (!impl.document) errors_.push_back(file_ + ": " + syntax);
    Validator validator(file_, engine_.types(), errors_, impl);
    if (errors_.empty()) {
        const char* key = isTemplate ? "object" : "objects";
        const auto top = impl.document->root().find(key);
        if (!top || (isTemplate ? !top->isObject() : !top->isArray())) {
            errors_.push_back(file_ + ": expected " + (isTemplate ? "an \"object\"" : "an \"objects\" array") +
                              " at the top level");
        } else if (isTemplate) {
            validator.collect(*top, -1, 0, false, 1);
        } else {
            validator.collectSiblings(*top, -1, 1);
        }
    }
    if (errors_.empty())
        for (size_t entry = 0; entry < impl.entries.size(); ++entry)
            validator.checkObject(entry);
    for (const std::string& e : errors_)
        Log::error(e);
    valid_ = errors_.empty();
    objectCount_ = valid_ ? impl.entries.size() : 0;
    return valid_;
}

namespace {

void assignValue(const FieldType& t, void* address, const Json& v,
                 std::vector<SceneReader::Building::PendingRef>& refs) {
    switch (t.kind) {
    case FieldKind::Bool:
        *static_cast<bool*>(address) = v.boolean();
        return;
    case FieldKind::Int:
        *static_cast<int32_t*>(address) = static_cast<int32_t>(v.toInt64());
        return;
    case FieldKind::Float:
        *static_cast<float*>(address) = v.toFloat();
        return;
    case FieldKind::String:
        *static_cast<std::string*>(address) = v.string();
        return;
    case FieldKind::Vec3:
        *static_cast<glm::vec3*>(address) = toVec3(v);
        return;
    case FieldKind::Asset:
        *t.assetName(address) = v.string();
        return;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        if (!v.isNull()) refs.push_back({t.ref(address), &t, *parseRef(v.string())});
        return;
    case FieldKind::Array:
        t.resize(address, v.size());
        for (size_t i = 0; i < v.size(); ++i)
            assignValue(*t.element, t.at(address, i), v[i], refs);
        return;
    case FieldKind::Record:
        for (size_t i = 0; i < v.size(); ++i) {
            const FieldInfo* f = t.record().findField(v.key(i));
            assignValue(*f->type, f->address(address), v[i], refs);
        }
        return;
    }
}

void addComponents(SceneObject& object, const Json& components, const TypeRegistry& types,
                   std::vector<SceneReader::Building::PendingRef>& refs) {
    for (size_t n = 0; n < components.size(); ++n) {
        const Json c = components[n];
        Component& component = object.addComponent(*types.find(c.find("type")->string()));
        void* self = component.type().self(component);
        for (size_t i = 0; i < c.size(); ++i) {
            const std::string_view key = c.key(i);
            if (key == "type") continue;
            if (key == "enabled") {
                component.setEnabled(c[i].boolean());
                continue;
            }
            const FieldInfo* f = component.type().findField(key);
            assignValue(*f->type, f->address(self), c[i], refs);
        }
    }
}

} // namespace

bool SceneReader::build(size_t budget) {
    const Impl& impl = *impl_;
    Building& building = *building_;
    building.built.resize(objectCount_);
    for (; budget > 0 && built_ < objectCount_; --budget, ++built_) {
        const Impl::Entry& entry = impl.entries[built_];
        const Json node = entry.node;
        auto object = std::make_unique<SceneObject>(engine_, "Object");
        bool active = true;
        for (size_t i = 0; i < node.size(); ++i) {
            const std::string_view key = node.key(i);
            const Json value = node[i];
            Transform& t = object->transform();
            if (key == "name")
                object->name = value.string();
            else if (key == "tag")
                object->tag = value.string();
            else if (key == "active")
                active = value.boolean();
            else if (key == "position")
                t.localPosition = toVec3(value);
            else if (key == "rotation")
                t.localRotation = quatFromEulerDegrees(toVec3(value));
            else if (key == "scale")
                t.localScale = toVec3(value);
            else if (key == "components")
                addComponents(*object, value, engine_.types(), building.pendingRefs);
        }
        object->setActive(active);
        if (entry.parent < 0) {
            roots_.push_back(std::move(object));
            building.built[built_] = roots_.back().get();
        } else {
            building.built[built_] = &building.built[static_cast<size_t>(entry.parent)]->addChild(std::move(object));
        }
    }
    if (built_ < objectCount_) return false;
    if (!building.refsSet) {
        // References last, once every object of the file exists.
        for (const Building::PendingRef& p : building.pendingRefs) {
            SceneObject& target = *building.built[impl.ids.find(p.text.id)->second];
            if (p.type->kind == FieldKind::ObjectRef) {
                p.ref->assign(&target);
                continue;
            }
            const std::string wanted = p.type->componentType ? p.type->componentType().name : p.text.type;
            const TypeInfo* type = wanted.empty() ? nullptr : engine_.types().find(wanted);
            p.ref->assign(type ? target.findComponent(*type) : target.components().front().get());
        }
        building.refsSet = true;
    }
    return true;
}

} // namespace mallard
