#include "platform/io/SceneReader.h"

#include "platform/core/Log.h"
#include "platform/io/FileReader.h"
#include "platform/io/JsonParser.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <unordered_map>

namespace mallard {

using Json = nlohmann::json;

namespace {

struct RefText {
    std::string id;
    std::string type; // empty: "#id" alone
};

std::optional<RefText> parseRef(const std::string& text) {
    if (text.size() < 2 || text[0] != '#') return std::nullopt;
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return RefText{text.substr(1), ""};
    return RefText{text.substr(1, slash - 1), text.substr(slash + 1)};
}

bool isVec3(const Json& v) {
    return v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
}

glm::vec3 toVec3(const Json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The "type" of a component entry, or "" when it has no string there.
std::string_view componentTypeOf(const Json& c) {
    if (!c.is_object()) return {};
    const auto type = c.find("type");
    return type != c.end() && type->is_string() ? std::string_view(type->get_ref<const std::string&>())
                                                : std::string_view{};
}

std::string_view nameOf(const Json& node) {
    if (!node.is_object()) return {};
    const auto name = node.find("name");
    return name != node.end() && name->is_string() ? std::string_view(name->get_ref<const std::string&>())
                                                   : std::string_view{};
}

// A bound of a field's range as people write it: 10000, 0.5, 1e+12.
std::string numberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A value for an error message, short even when the file holds a huge one there.
std::string shortText(const Json& v) {
    constexpr size_t kMaxChars = 60;
    if (v.is_array() && v.size() > 8) return "an array of " + std::to_string(v.size()) + " values";
    const std::string text = v.dump();
    return text.size() <= kMaxChars ? text : text.substr(0, kMaxChars) + "...";
}

} // namespace

struct SceneReader::Impl {
    struct Entry {
        const Json* node;
        int parent;      // index of the parent entry, -1 for a root
        uint32_t index;  // among its siblings
        bool showsIndex; // unnamed, or a sibling has the same name
        SceneObject* built = nullptr;
    };
    struct PendingRef {
        RefBase* ref;
        const FieldType* type;
        RefText text;
    };

    // The object path of an entry for error messages, built only when one is reported: "Pond/Reed[2]".
    std::string pathOf(size_t entry) const {
        std::vector<std::string> parts;
        for (int i = static_cast<int>(entry); i >= 0; i = entries[static_cast<size_t>(i)].parent) {
            const Entry& e = entries[static_cast<size_t>(i)];
            const std::string_view name = nameOf(*e.node);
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

    Json root;
    std::vector<Entry> entries;
    std::map<std::string, size_t, std::less<>> ids;
    std::vector<PendingRef> pendingRefs;
    bool refsSet = false;
};

SceneReader::SceneReader(Engine& engine, std::string fileLabel)
    : impl_(std::make_unique<Impl>()), engine_(engine), file_(printable(fileLabel)) {}

SceneReader::~SceneReader() = default;

namespace {

// Validation of one file, collecting every error with its place.
class Validator {
public:
    Validator(const std::string& file, const TypeRegistry& types, std::vector<std::string>& errors,
              SceneReader::Impl& impl)
        : file_(file), types_(types), errors_(errors), impl_(impl) {}

    // Lists the objects of a "objects" or "children" array under parent (-1: the roots).
    void collectSiblings(const Json& list, int parent, int depth) {
        std::unordered_map<std::string_view, int> sameName;
        for (const Json& node : list)
            ++sameName[nameOf(node)];
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string_view name = nameOf(list[i]);
            collect(list[i], parent, static_cast<uint32_t>(i), name.empty() || sameName[name] > 1, depth);
        }
    }

    void collect(const Json& node, int parent, uint32_t index, bool showsIndex, int depth) {
        const size_t entry = impl_.entries.size();
        impl_.entries.push_back({&node, parent, index, showsIndex});
        entry_ = entry;
        if (!node.is_object()) return objectError("expected a JSON object");
        if (auto id = node.find("id"); id != node.end()) {
            if (!id->is_string() || id->get<std::string>().empty())
                objectError("\"id\" must be a non-empty string");
            else if (!impl_.ids.emplace(id->get<std::string>(), entry).second)
                objectError("duplicate id \"" + id->get<std::string>() + "\"");
        }
        auto children = node.find("children");
        if (children == node.end()) return;
        if (!children->is_array()) return objectError("\"children\" must be an array");
        if (depth >= SceneReader::kMaxObjectDepth && !children->empty())
            return objectError("\"children\" nested deeper than " + std::to_string(SceneReader::kMaxObjectDepth) +
                               " levels");
        collectSiblings(*children, static_cast<int>(entry), depth + 1);
    }

    void checkObject(size_t entry) {
        entry_ = entry;
        const Json& node = *impl_.entries[entry].node;
        if (!node.is_object()) return;
        // One pass over the keys: files hold thousands of objects.
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            if (key == "name" || key == "tag") {
                if (!value.is_string()) objectError("\"" + key + "\" must be a string");
            } else if (key == "active") {
                if (!value.is_boolean()) objectError("\"active\" must be a boolean");
            } else if (key == "position" || key == "rotation" || key == "scale") {
                if (!isVec3(value))
                    objectError("\"" + key + "\" must be [x, y, z]");
                else if (auto big = std::ranges::find_if(value, [](const Json& n) { return !fitsFloat(n); });
                         big != value.end())
                    objectError("\"" + key + "\": " + big->dump() + " does not fit a 32-bit float");
            } else if (key == "components") {
                if (!value.is_array()) {
                    objectError("\"components\" must be an array");
                    continue;
                }
                for (const Json& c : value)
                    checkComponent(c);
            } else if (key != "id" && key != "children") {
                objectError("unknown key \"" + key + "\"");
            }
        }
    }

private:
    struct Range {
        double min, max;
    };

    void checkComponent(const Json& c) {
        component_ = componentTypeOf(c);
        if (component_.empty()) return objectError("every component needs a \"type\" string");
        const TypeInfo* type = types_.find(component_);
        if (!type) return objectError("unknown component type \"" + std::string(component_) + "\"");
        for (const auto& [key, value] : c.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean())
                    fieldError("enabled", std::string("expected boolean, got ") + value.type_name());
                continue;
            }
            const FieldInfo* f = type->findField(key);
            if (!f) {
                componentError("unknown field \"" + key + "\"");
                continue;
            }
            checkValue(*f->type, value, key, {f->minValue, f->maxValue});
        }
        for (const FieldInfo& f : type->fields)
            if (f.isRequired && (!c.contains(f.name) || c[f.name].is_null()))
                fieldError(f.name, "required reference is not set");
    }

    void checkValue(const FieldType& t, const Json& v, const std::string& field, Range range) {
        auto expect = [&](bool ok) {
            if (!ok) fieldError(field, "expected " + t.describe() + ", got " + v.type_name());
            return ok;
        };
        switch (t.kind) {
        case FieldKind::Bool:
            expect(v.is_boolean());
            return;
        case FieldKind::Int:
            if (!expect(v.is_number_integer())) return;
            // Unsigned JSON numbers past INT64_MAX would read back negative as int64.
            if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                       : v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
                return fieldError(field, v.dump() + " does not fit a 32-bit integer");
            checkRange(v, field, range);
            return;
        case FieldKind::Float:
            if (!expect(v.is_number())) return;
            if (!fitsFloat(v)) return fieldError(field, v.dump() + " does not fit a 32-bit float");
            checkRange(v, field, range);
            return;
        case FieldKind::String:
        case FieldKind::Asset:
            expect(v.is_string());
            return;
        case FieldKind::Vec3:
            if (!isVec3(v)) return fieldError(field, "expected [x, y, z], got " + shortText(v));
            if (auto big = std::ranges::find_if(v, [](const Json& n) { return !fitsFloat(n); }); big != v.end())
                fieldError(field, big->dump() + " does not fit a 32-bit float");
            return;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            if (!v.is_null() && expect(v.is_string())) checkRef(t, v.get<std::string>(), field);
            return;
        case FieldKind::Array:
            if (expect(v.is_array()))
                for (size_t i = 0; i < v.size(); ++i)
                    checkValue(*t.element, v[i], field + "[" + std::to_string(i) + "]", range);
            return;
        case FieldKind::Record:
            if (!expect(v.is_object())) return;
            for (const auto& [key, value] : v.items()) {
                const FieldInfo* f = t.record().findField(key);
                if (!f)
                    fieldError(field, "unknown field \"" + key + "\" in " + t.record().name);
                else
                    checkValue(*f->type, value, field + "." + key, {f->minValue, f->maxValue});
            }
            for (const FieldInfo& f : t.record().fields)
                if (f.methodOf && v.contains(f.name) && v[f.name].is_string())
                    checkMethodName(v, f, field + "." + f.name);
            return;
        }
    }

    void checkRange(const Json& v, const std::string& field, Range range) {
        const double value = v.get<double>();
        if (value < range.min || value > range.max)
            fieldError(field,
                       v.dump() + " is outside the range " + numberText(range.min) + " to " + numberText(range.max));
    }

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
        const std::string wanted = t.componentType ? t.componentType().name : ref->type;
        if (!ref->type.empty() && t.componentType && ref->type != wanted)
            return fieldError(field, "expected a reference to a " + wanted + ", got \"" + text + "\"");
        const Json& target = *impl_.entries[it->second].node;
        if (!wanted.empty() && !hasComponent(target, wanted))
            return fieldError(field, "object \"#" + ref->id + "\" has no " + wanted);
        if (wanted.empty() && !hasAnyComponent(target))
            fieldError(field, "object \"#" + ref->id + "\" has no component");
    }

    // The method named by record field f must be callable on the component its sibling reference points at.
    void checkMethodName(const Json& record, const FieldInfo& f, const std::string& field) {
        const auto target = record.find(f.methodOf);
        if (target == record.end() || !target->is_string()) return; // an unset target is the reference's own concern
        const std::optional<RefText> ref = parseRef(target->get<std::string>());
        auto it = ref ? impl_.ids.find(ref->id) : impl_.ids.end();
        if (it == impl_.ids.end()) return; // reported with the reference
        const Json& node = *impl_.entries[it->second].node;
        const std::string_view typeName = ref->type.empty() ? firstComponentType(node) : ref->type;
        const TypeInfo* type = types_.find(typeName);
        const std::string method = record[f.name].get<std::string>();
        if (type && !type->findMethod(method))
            fieldError(field, std::string(typeName) + " has no callable method named \"" + method + "\"");
    }

    static std::string_view firstComponentType(const Json& node) {
        return hasAnyComponent(node) ? componentTypeOf(node["components"][0]) : std::string_view{};
    }

    static bool hasComponent(const Json& node, const std::string& type) {
        if (!node.is_object() || !node.contains("components") || !node["components"].is_array()) return false;
        return std::ranges::any_of(node["components"], [&](const Json& c) { return componentTypeOf(c) == type; });
    }

    static bool hasAnyComponent(const Json& node) {
        return node.is_object() && node.contains("components") && node["components"].is_array() &&
               !node["components"].empty();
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

    void error(const std::string& message) { errors_.push_back(file_ + ": " + printable(message)); }

    const std::string& file_;
    const TypeRegistry& types_;
    std::vector<std::string>& errors_;
    SceneReader::Impl& impl_;
    size_t entry_ = 0;
    std::string_view component_;
};

} // namespace

bool SceneReader::read(const std::string& text, bool isTemplate) {
    Impl& impl = *impl_;
    errors_.clear();
    std::string syntax;
    if (std::optional<Json> root = parseJson(text, syntax))
        impl.root = std::move(*root);
    else
        errors_.push_back(file_ + ": " + syntax);
    Validator validator(file_, engine_.types(), errors_, impl);
    if (errors_.empty()) {
        const char* key = isTemplate ? "object" : "objects";
        auto top = impl.root.is_object() ? impl.root.find(key) : impl.root.end();
        if (top == impl.root.end() || (isTemplate ? !top->is_object() : !top->is_array())) {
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
    objectCount_ = errors_.empty() ? impl.entries.size() : 0;
    return errors_.empty();
}

namespace {

void assignValue(const FieldType& t, void* address, const Json& v, std::vector<SceneReader::Impl::PendingRef>& refs) {
    switch (t.kind) {
    case FieldKind::Bool:
        *static_cast<bool*>(address) = v.get<bool>();
        return;
    case FieldKind::Int:
        *static_cast<int32_t*>(address) = v.get<int32_t>();
        return;
    case FieldKind::Float:
        *static_cast<float*>(address) = v.get<float>();
        return;
    case FieldKind::String:
        *static_cast<std::string*>(address) = v.get<std::string>();
        return;
    case FieldKind::Vec3:
        *static_cast<glm::vec3*>(address) = toVec3(v);
        return;
    case FieldKind::Asset:
        *t.assetName(address) = v.get<std::string>();
        return;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        if (!v.is_null()) refs.push_back({t.ref(address), &t, *parseRef(v.get<std::string>())});
        return;
    case FieldKind::Array:
        t.resize(address, v.size());
        for (size_t i = 0; i < v.size(); ++i)
            assignValue(*t.element, t.at(address, i), v[i], refs);
        return;
    case FieldKind::Record:
        for (const auto& [key, value] : v.items()) {
            const FieldInfo* f = t.record().findField(key);
            assignValue(*f->type, f->address(address), value, refs);
        }
        return;
    }
}

void addComponents(SceneObject& object, const Json& components, const TypeRegistry& types,
                   std::vector<SceneReader::Impl::PendingRef>& refs) {
    for (const Json& c : components) {
        Component& component = object.addComponent(*types.find(c["type"].get<std::string>()));
        void* self = component.type().self(component);
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            if (key == "enabled") {
                component.setEnabled(it.value().get<bool>());
                continue;
            }
            const FieldInfo* f = component.type().findField(key);
            assignValue(*f->type, f->address(self), it.value(), refs);
        }
    }
}

} // namespace

bool SceneReader::build(size_t budget) {
    Impl& impl = *impl_;
    for (; budget > 0 && built_ < impl.entries.size(); --budget, ++built_) {
        Impl::Entry& entry = impl.entries[built_];
        const Json& node = *entry.node;
        auto object = std::make_unique<SceneObject>(engine_, "Object");
        bool active = true;
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            Transform& t = object->transform();
            if (key == "name")
                object->name = value.get<std::string>();
            else if (key == "tag")
                object->tag = value.get<std::string>();
            else if (key == "active")
                active = value.get<bool>();
            else if (key == "position")
                t.localPosition = toVec3(value);
            else if (key == "rotation")
                t.localRotation = quatFromEulerDegrees(toVec3(value));
            else if (key == "scale")
                t.localScale = toVec3(value);
            else if (key == "components")
                addComponents(*object, value, engine_.types(), impl.pendingRefs);
        }
        object->setActive(active);
        if (entry.parent < 0) {
            roots_.push_back(std::move(object));
            entry.built = roots_.back().get();
        } else {
            entry.built = &impl.entries[static_cast<size_t>(entry.parent)].built->addChild(std::move(object));
        }
    }
    if (built_ < impl.entries.size()) return false;
    if (!impl.refsSet) {
        // References last, once every object of the file exists.
        for (const Impl::PendingRef& p : impl.pendingRefs) {
            SceneObject& target = *impl.entries[impl.ids.find(p.text.id)->second].built;
            if (p.type->kind == FieldKind::ObjectRef) {
                p.ref->assign(&target);
                continue;
            }
            const std::string wanted = p.type->componentType ? p.type->componentType().name : p.text.type;
            const TypeInfo* type = wanted.empty() ? nullptr : engine_.types().find(wanted);
            p.ref->assign(type ? target.findComponent(*type) : target.components().front().get());
        }
        impl.refsSet = true;
    }
    return true;
}

} // namespace mallard
