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

    SceneReader(Engine& engine, std::string fileLabel);
    ~SceneReader();

    // Parses and validates; false (with the errors logged) when the text is not a valid scene or template.
    bool read(const std::string& text, bool isTemplate);
    const std::vector<std::string>& errors() const { return errors_; }

    // Building, a slice at a time: how many objects there are, and build up to `budget` more of them.
    size_t objectCount() const { return objectCount_; }
    size_t objectsBuilt() const { return built_; }
    // Returns true once every object is built and every reference set.
    bool build(size_t budget);
    std::vector<std::unique_ptr<SceneObject>> takeRoots() { return std::move(roots_); }

    struct Impl; // the parsed file and the building state

private:
    std::unique_ptr<Impl> impl_;
    Engine& engine_;
    std::string file_;
    std::vector<std::string> errors_;
    size_t objectCount_ = 0;
    size_t built_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace mallard
