#include "app/StateHash.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/io/FileReader.h"
#include "platform/store/SettingsStore.h"

#include <bit>
#include <cstdio>
#include <span>
#include <string_view>

namespace mallard {
namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr size_t kClockEntry = 0;
constexpr size_t kStoreEntry = 1;

void mix(uint64_t& h, uint64_t value) {
    // FNV-1a over 64-bit words.
    h ^= value;
    h *= 1099511628211ull;
}

using Targets = std::unordered_map<const Object*, std::pair<size_t, int>>;

// Where a value sits in its entry: "Image.fillAmount", "GameManager.Levels[3]". Kept as parts, and joined only
// when a value is named.
class Where {
public:
    void push(std::string_view name) { parts_.push_back({name, -1}); }
    void push(size_t index) { parts_.push_back({{}, static_cast<long long>(index)}); }
    void pop() { parts_.pop_back(); }
    std::string label() const {
        std::string text;
        for (const Part& part : parts_) {
            if (part.index >= 0) {
                text += '[';
                text += std::to_string(part.index);
                text += ']';
                continue;
            }
            if (!text.empty()) text += '.';
            text += part.name;
        }
        return text;
    }

private:
    struct Part {
        std::string_view name;
        long long index;
    };
    std::vector<Part> parts_;
};

// A reference's target as a replay compares it: where it is in the world, not its address.
struct RefTarget {
    const Object* object = nullptr;
    const std::pair<size_t, int>* place = nullptr; // null when the target is not in the world (a template)
};

std::string objectNameOf(const Object& target) {
    if (const auto* component = dynamic_cast<const Component*>(&target)) return component->gameObject().name;
    return static_cast<const SceneObject&>(target).name;
}

class HashSink {
public:
    void flag(const Where&, bool value) { mix(hash, value ? 1 : 2); }
    void integer(const Where&, int64_t value) { mix(hash, static_cast<uint64_t>(value)); }
    void number(const Where&, float value) { mix(hash, std::bit_cast<uint32_t>(value)); }
    void wide(const Where&, double value) { mix(hash, std::bit_cast<uint64_t>(value)); }
    void numbers(const Where&, std::span<const float> values) {
        for (float value : values)
            mix(hash, std::bit_cast<uint32_t>(value));
    }
    void text(const Where&, std::string_view value) {
        mix(hash, value.size());
        for (char c : value)
            mix(hash, static_cast<unsigned char>(c));
    }
    void reference(const Where& where, const RefTarget& target) {
        if (!target.object) return mix(hash, 0);
        if (!target.place) {
            mix(hash, 1);
            return text(where, objectNameOf(*target.object));
        }
        mix(hash, target.place->first + 2);
        mix(hash, static_cast<uint64_t>(target.place->second + 1));
    }

    uint64_t hash = kFnvOffset;
};

// Nine significant digits read back to a float's bits, seventeen to a double's.
std::string exactText(double value, int digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

// "text", its control characters escaped. Built by appending: GCC 12 at -O3 warns falsely on "\"" + s + "\"".
std::string inQuotes(std::string_view value) {
    std::string text = "\"";
    text += printable(value);
    text += '"';
    return text;
}

class TextSink {
public:
    explicit TextSink(const std::vector<EntryState>& entries) : entries_(entries) {}

    void flag(const Where& where, bool value) { add(where, value ? "true" : "false"); }
    void integer(const Where& where, int64_t value) { add(where, std::to_string(value)); }
    void number(const Where& where, float value) { add(where, exactText(value, 9)); }
    void wide(const Where& where, double value) { add(where, exactText(value, 17)); }
    void numbers(const Where& where, std::span<const float> numbers) {
        std::string text;
        for (float value : numbers) {
            if (!text.empty()) text += ' ';
            text += exactText(value, 9);
        }
        add(where, text);
    }
    void text(const Where& where, std::string_view value) { add(where, inQuotes(value)); }
    void reference(const Where& where, const RefTarget& target) {
        if (!target.object) return add(where, "none");
        if (!target.place) return add(where, inQuotes(objectNameOf(*target.object)) + ", not in the world");
        const std::string& object = entries_[target.place->first].name;
        if (target.place->second < 0) return add(where, object);
        add(where, static_cast<const Component*>(target.object)->type().name + " of " + object);
    }

    std::vector<StateValue> values;

private:
    void add(const Where& where, std::string text) { values.push_back({where.label(), std::move(text)}); }
    const std::vector<EntryState>& entries_;
};

template <class Sink> class FieldWalk {
public:
    FieldWalk(Sink& sink, const Targets& targets) : sink_(sink), targets_(targets) {}

    void value(const FieldType& type, void* at) {
        switch (type.kind) {
        case FieldKind::Bool:
            return sink_.flag(where, *static_cast<const bool*>(at));
        case FieldKind::Int:
            return sink_.integer(where, *static_cast<const int32_t*>(at));
        case FieldKind::Float:
            return sink_.number(where, *static_cast<const float*>(at));
        case FieldKind::String:
            return sink_.text(where, *static_cast<const std::string*>(at));
        case FieldKind::Vec3: {
            const auto& v = *static_cast<const glm::vec3*>(at);
            const float numbers[] = {v.x, v.y, v.z};
            return sink_.numbers(where, numbers);
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            const Object* target = type.ref(at)->object();
            const auto found = targets_.find(target);
            return sink_.reference(where, {target, found == targets_.end() ? nullptr : &found->second});
        }
        case FieldKind::Asset:
            return sink_.text(where, *type.assetName(at));
        case FieldKind::Array: {
            const size_t n = type.size(at);
            where.push("length");
            sink_.integer(where, static_cast<int64_t>(n));
            where.pop();
            for (size_t i = 0; i < n; ++i) {
                where.push(i);
                value(*type.element, type.at(at, i));
                where.pop();
            }
            return;
        }
        case FieldKind::Record:
            fields(type.record().fields, at);
            return;
        }
    }

    void fields(const std::vector<FieldInfo>& infos, void* owner) {
        for (const FieldInfo& f : infos) {
            where.push(f.name);
            value(*f.type, f.address(owner));
            where.pop();
        }
    }

    Where where;

private:
    Sink& sink_;
    const Targets& targets_;
};

void collect(const SceneObject& o, const std::string& parentPath, std::vector<const SceneObject*>& objects,
             std::vector<std::string>& paths) {
    const std::string path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
    objects.push_back(&o);
    paths.push_back(path);
    for (int i = 0; i < o.childCount(); ++i)
        collect(o.child(i), path, objects, paths);
}

} // namespace

WorldSnapshot::WorldSnapshot(const Engine& engine) : engine_(engine) {
    std::vector<std::string> paths;
    for (const SceneObject* root : engine.roots())
        collect(*root, {}, objects_, paths);
    entries_.reserve(objects_.size() + kWorldEntries);
    entries_.push_back({.name = "the clock", .hash = 0});
    entries_.push_back({.name = "the settings store", .hash = 0});
    for (size_t i = 0; i < objects_.size(); ++i) {
        entries_.push_back({.name = "object " + std::to_string(i) + " \"" + printable(paths[i]) + "\"", .hash = 0});
        targets_.emplace(objects_[i], std::pair{i + kWorldEntries, -1});
        const auto components = objects_[i]->components();
        for (size_t k = 0; k < components.size(); ++k)
            targets_.emplace(components[k].get(), std::pair{i + kWorldEntries, static_cast<int>(k)});
    }
    hash_ = kFnvOffset;
    for (size_t i = 0; i < entries_.size(); ++i) {
        HashSink sink;
        walk(i, sink);
        entries_[i].hash = sink.hash;
        mix(hash_, sink.hash);
    }
}

std::vector<StateValue> WorldSnapshot::values(size_t entry) const {
    TextSink sink(entries_);
    walk(entry, sink);
    return std::move(sink.values);
}

template <class Sink> void WorldSnapshot::walk(size_t entry, Sink& sink) const {
    FieldWalk<Sink> walk(sink, targets_);
    Where& where = walk.where;
    const auto value = [&](std::string_view name, auto&& give) {
        where.push(name);
        give();
        where.pop();
    };
    if (entry == kClockEntry) {
        const Time& t = engine_.time();
        value("timeScale", [&] { sink.number(where, t.timeScale); });
        value("deltaTime", [&] { sink.number(where, t.deltaTime); });
        value("unscaledDeltaTime", [&] { sink.number(where, t.unscaledDeltaTime); });
        value("time", [&] { sink.wide(where, t.time); });
        value("unscaledTime", [&] { sink.wide(where, t.unscaledTime); });
        value("frameCount", [&] { sink.integer(where, t.frameCount); });
        return;
    }
    if (entry == kStoreEntry) {
        const auto* store = engine_.findService<SettingsStore>();
        const SettingsStore::Values stored = store ? store->allValues() : SettingsStore::Values{};
        value("keys", [&] { sink.integer(where, static_cast<int64_t>(stored.size())); });
        // The key first: stores with other keys differ there, before a value is read under the wrong name.
        for (const auto& keyValue : stored) { // not a structured binding: lambdas of clang 14 cannot capture one
            const std::string& key = keyValue.first;
            value("key", [&] { sink.text(where, key); });
            value(key, [&] { sink.integer(where, keyValue.second); });
        }
        return;
    }
    const SceneObject& o = *objects_[entry - kWorldEntries];
    // The local placement: it holds the world placement (with the parents'), and a child moved only by its parent
    // does not change.
    const glm::vec3 p = o.transform().localPosition;
    const glm::quat r = o.transform().localRotation;
    const glm::vec3 s = o.transform().localScale;
    const float position[] = {p.x, p.y, p.z};
    const float rotation[] = {r.w, r.x, r.y, r.z};
    const float scale[] = {s.x, s.y, s.z};
    value("name", [&] { sink.text(where, o.name); });
    value("active", [&] { sink.flag(where, o.activeSelf()); });
    value("tag", [&] { sink.text(where, o.tag); });
    value("localPosition", [&] { sink.numbers(where, position); });
    value("localRotation", [&] { sink.numbers(where, rotation); });
    value("localScale", [&] { sink.numbers(where, scale); });
    const auto components = o.components();
    for (size_t k = 0; k < components.size(); ++k) {
        Component& component = *components[k];
        const TypeInfo& type = component.type();
        where.push("component");
        where.push(k);
        sink.text(where, type.name);
        where.pop();
        where.pop();
        where.push(type.name);
        value("enabled", [&] { sink.flag(where, component.enabled()); });
        walk.fields(type.fields, type.self(component));
        where.pop();
    }
}

uint64_t stateHash(const Engine& engine) {
    return WorldSnapshot(engine).hash();
}

} // namespace mallard
