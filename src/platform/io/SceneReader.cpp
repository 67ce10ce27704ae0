#include "platform/io/SceneReader.h"

#include "platform/core/Log.h"

#include <limits>
#include <map>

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

} // namespace

std::string textPosition(const std::string& text, size_t byteOffset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byteOffset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

struct SceneReader::Impl {
    struct Entry {
        const Json* node;
        int parent; // index of the parent entry, -1 for a root
        std::string path;
        SceneObject* built = nullptr;
    };
    struct PendingRef {
        RefBase* ref;
        const FieldType* type;
        RefText text;
    };

    Json root;
    std::vector<Entry> entries;
    std::map<std::string, size_t, std::less<>> ids;
    std::vector<PendingRef> pendingRefs;
    bool refsSet = false;
};

SceneReader::SceneReader(Engine& engine, std::string fileLabel)
    : impl_(std::make_unique<Impl>()), engine_(engine), file_(std::move(fileLabel)) {}

SceneReader::~SceneReader() = default;

namespace {

// Validation of one file, collecting every error with its place.
class Validator {
public:
    Validator(const std::string& file, const TypeRegistry& types, std::vector<std::string>& errors)
        : file_(file), types_(types), errors_(errors) {}

    void collect(const Json& node, int parent, const std::string& parentPath, SceneReader::Impl& impl) {
        const size_t index = impl.entries.size();
        std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                               ? node["name"].get<std::string>()
                               : "Object";
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        impl.entries.push_back({&node, parent, path});
        if (!node.is_object()) return error("object \"" + path + "\": expected a JSON object");
        if (auto id = node.find("id"); id != node.end()) {
            if (!id->is_string() || id->get<std::string>().empty())
                error("object \"" + path + "\": \"id\" must be a non-empty string");
            else if (!impl.ids.emplace(id->get<std::string>(), index).second)
                error("object \"" + path + "\": duplicate id \"" + id->get<std::string>() + "\"");
        }
        if (auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) return error("object \"" + path + "\": \"children\" must be an array");
            for (const Json& child : *children)
                collect(child, static_cast<int>(index), path, impl);
        }
    }

    void checkObject(const SceneReader::Impl::Entry& entry, const SceneReader::Impl& impl) {
        const Json& node = *entry.node;
        if (!node.is_object()) return;
        auto where = [&] { return "object \"" + entry.path + "\""; };
        // One pass over the keys: files hold thousands of objects.
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            if (key == "name" || key == "tag") {
                if (!value.is_string()) error(where() + ": \"" + key + "\" must be a string");
            } else if (key == "active") {
                if (!value.is_boolean()) error(where() + ": \"active\" must be a boolean");
            } else if (key == "position" || key == "rotation" || key == "scale") {
                if (!isVec3(value)) error(where() + ": \"" + key + "\" must be [x, y, z]");
            } else if (key == "components") {
                if (!value.is_array()) {
                    error(where() + ": \"components\" must be an array");
                    continue;
                }
                for (const Json& c : value)
                    checkComponent(c, entry.path, impl);
            } else if (key != "id" && key != "children") {
                error(where() + ": unknown key \"" + key + "\"");
            }
        }
    }

private:
    void checkComponent(const Json& c, const std::string& path, const SceneReader::Impl& impl) {
        const std::string where = "object \"" + path + "\"";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return error(where + ": every component needs a \"type\" string");
        const std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = types_.find(typeName);
        if (!type) return error(where + ": unknown component type \"" + typeName + "\"");
        const std::string at = where + ", component " + typeName;
        for (const auto& [key, value] : c.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) error(at + ", field \"enabled\": expected boolean, got " + value.type_name());
                continue;
            }
            const FieldInfo* f = type->findField(key);
            if (!f) {
                error(at + ": unknown field \"" + key + "\"");
                continue;
            }
            checkValue(*f->type, value, at + ", field \"" + key + "\"", impl);
        }
        for (const FieldInfo& f : type->fields)
            if (f.isRequired && (!c.contains(f.name) || c[f.name].is_null()))
                error(at + ", field \"" + f.name + "\": required reference is not set");
    }

    void checkValue(const FieldType& t, const Json& v, const std::string& at, const SceneReader::Impl& impl) {
        auto expect = [&](bool ok) {
            if (!ok) error(at + ": expected " + t.describe() + ", got " + v.type_name());
            return ok;
        };
        switch (t.kind) {
        case FieldKind::Bool:
            expect(v.is_boolean());
            return;
        case FieldKind::Int:
            if (expect(v.is_number_integer())) {
                const auto n = v.get<int64_t>();
                if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                    error(at + ": " + std::to_string(n) + " does not fit a 32-bit integer");
            }
            return;
        case FieldKind::Float:
            expect(v.is_number());
            return;
        case FieldKind::String:
        case FieldKind::Asset:
            expect(v.is_string());
            return;
        case FieldKind::Vec3:
            if (!isVec3(v)) error(at + ": expected [x, y, z], got " + v.dump());
            return;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            if (!v.is_null() && expect(v.is_string())) checkRef(t, v.get<std::string>(), at, impl);
            return;
        case FieldKind::Array:
            if (expect(v.is_array()))
                for (size_t i = 0; i < v.size(); ++i)
                    checkValue(*t.element, v[i], at.substr(0, at.size() - 1) + "[" + std::to_string(i) + "]\"", impl);
            return;
        case FieldKind::Record:
            if (!expect(v.is_object())) return;
            for (const auto& [key, value] : v.items()) {
                const FieldInfo* f = t.record().findField(key);
                const std::string inner = at.substr(0, at.size() - 1) + "." + key + "\"";
                if (!f)
                    error(at + ": unknown field \"" + key + "\" in " + t.record().name);
                else
                    checkValue(*f->type, value, inner, impl);
            }
            for (const FieldInfo& f : t.record().fields)
                if (f.methodOf && v.contains(f.name) && v[f.name].is_string())
                    checkMethodName(v, f, at.substr(0, at.size() - 1) + "." + f.name + "\"", impl);
            return;
        }
    }

    void checkRef(const FieldType& t, const std::string& text, const std::string& at, const SceneReader::Impl& impl) {
        const std::optional<RefText> ref = parseRef(text);
        if (!ref) return error(at + ": \"" + text + "\" is not a reference (\"#id\" or \"#id/Type\")");
        auto it = impl.ids.find(ref->id);
        if (it == impl.ids.end()) return error(at + ": no object with id \"#" + ref->id + "\"");
        if (t.kind == FieldKind::ObjectRef) {
            if (!ref->type.empty())
                error(at + ": expected an object reference, got the component reference \"" + text + "\"");
            return;
        }
        const std::string wanted = t.componentType ? t.componentType().name : ref->type;
        if (!ref->type.empty() && t.componentType && ref->type != wanted)
            return error(at + ": expected a reference to a " + wanted + ", got \"" + text + "\"");
        if (!wanted.empty() && !hasComponent(*impl.entries[it->second].node, wanted))
            return error(at + ": object \"#" + ref->id + "\" has no " + wanted);
        if (wanted.empty() && !hasAnyComponent(*impl.entries[it->second].node))
            error(at + ": object \"#" + ref->id + "\" has no component");
    }

    // The method named by record field f must be callable on the component its sibling reference points at.
    void checkMethodName(const Json& record, const FieldInfo& f, const std::string& at, const SceneReader::Impl& impl) {
        const auto target = record.find(f.methodOf);
        if (target == record.end() || !target->is_string()) return; // an unset target is the reference's own concern
        const std::optional<RefText> ref = parseRef(target->get<std::string>());
        auto it = ref ? impl.ids.find(ref->id) : impl.ids.end();
        if (it == impl.ids.end()) return; // reported with the reference
        const std::string typeName = ref->type.empty() ? firstComponentType(*impl.entries[it->second].node) : ref->type;
        const TypeInfo* type = types_.find(typeName);
        const std::string method = record[f.name].get<std::string>();
        if (type && !type->findMethod(method))
            error(at + ": " + typeName + " has no callable method named \"" + method + "\"");
    }

    static std::string firstComponentType(const Json& node) {
        if (!hasAnyComponent(node)) return {};
        return node["components"][0].value("type", "");
    }

    static bool hasComponent(const Json& node, const std::string& type) {
        if (!node.is_object() || !node.contains("components") || !node["components"].is_array()) return false;
        for (const Json& c : node["components"])
            if (c.is_object() && c.value("type", "") == type) return true;
        return false;
    }

    static bool hasAnyComponent(const Json& node) {
        return node.is_object() && node.contains("components") && node["components"].is_array() &&
               !node["components"].empty();
    }

    void error(const std::string& message) { errors_.push_back(file_ + ": " + message); }

    const std::string& file_;
    const TypeRegistry& types_;
    std::vector<std::string>& errors_;
};

} // namespace

bool SceneReader::read(const std::string& text, bool isTemplate) {
    Impl& impl = *impl_;
    errors_.clear();
    try {
        impl.root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        const std::string what = e.what();
        const size_t colon = what.find("syntax error");
        errors_.push_back(file_ + ": " + textPosition(text, e.byte == 0 ? 0 : e.byte - 1) + ": JSON " +
                          (colon == std::string::npos ? what : what.substr(colon)));
    }
    Validator validator(file_, engine_.types(), errors_);
    if (errors_.empty()) {
        const char* key = isTemplate ? "object" : "objects";
        auto top = impl.root.is_object() ? impl.root.find(key) : impl.root.end();
        if (top == impl.root.end() || (isTemplate ? !top->is_object() : !top->is_array())) {
            errors_.push_back(file_ + ": expected " + (isTemplate ? "an \"object\"" : "an \"objects\" array") +
                              " at the top level");
        } else if (isTemplate) {
            validator.collect(*top, -1, "", impl);
        } else {
            for (const Json& node : *top)
                validator.collect(node, -1, "", impl);
        }
    }
    if (errors_.empty())
        for (const Impl::Entry& entry : impl.entries)
            validator.checkObject(entry, impl);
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
