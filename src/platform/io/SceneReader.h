#pragma once

#include "platform/core/Engine.h"

#include <memory>
#include <string>
#include <vector>

namespace mallard {

// Turns the JSON of a scene or template file into detached objects.
//
//   {"objects": [{"id": "duck", "name": "Duck", "tag": "Player", "active": true,
//                 "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                 "components": [{"type": "PlayerMove", "enabled": true, "speed": 3, "target": "#nest"}],
//                 "children": [...]}]}
//
// A template file has one root under "object" instead. References are "#id" (an object, or the first component
// of the field's type on it) or "#id/Type"; null leaves a reference unset.
//
// The whole file is validated before anything is built: every problem is logged once, naming the file, the object
// path and the field, and a file with errors builds nothing. In paths, an object without a name is "Object", and an
// unnamed object or one whose siblings share its name carries its index among them: "Pond/Reed[2]".
class SceneReader {
public:
    // Levels of "children" a file may nest; game scenes use a few dozen at most.
    static constexpr int kMaxObjectDepth = 64;

    struct Impl;     // the parsed and validated file
    struct Building; // the objects built so far and the references left to set

    SceneReader(Engine& engine, std::string fileLabel);
    // A reader that builds what another reader of the same file read, without reading it again.
    SceneReader(Engine& engine, std::string fileLabel, std::shared_ptr<const Impl> parsed);
    ~SceneReader();

    // Parses and validates; false (with the errors logged) when the text is not a valid scene or template.
    bool read(const std::string& text, bool isTemplate);
    // What the last successful read made, to be built again by another reader; null before one.
    std::shared_ptr<const Impl> parsed() const { return valid_ ? impl_ : nullptr; }
    const std::vector<std::string>& errors() const { return errors_; }

    // Building, a slice at a time: how many objects there are, and build up to `budget` more of them.
    size_t objectCount() const { return objectCount_; }
    size_t objectsBuilt() const { return built_; }
    // Returns true once every object is built and every reference set.
    bool build(size_t budget);
    std::vector<std::unique_ptr<SceneObject>> takeRoots() { return std::move(roots_); }

private:
    std::shared_ptr<const Impl> impl_;
    std::unique_ptr<Building> building_;
    Engine& engine_;
    std::string file_;
    std::vector<std::string> errors_;
    size_t objectCount_ = 0;
    bool valid_ = false; // impl_ holds a file that read without errors
    size_t built_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace mallard
