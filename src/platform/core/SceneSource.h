#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

class Engine;
class SceneObject;

// Building one scene, a slice at a time, into detached objects that the engine adopts at the switch.
class SceneBuild {
public:
    virtual ~SceneBuild() = default;
    // Does one slice of work; returns true once the build has finished (built or failed).
    virtual bool step() = 0;
    // Work done so far, 0 to 1.
    virtual float progress() const = 0;
    // A failed build has logged its errors and yields nothing.
    virtual bool failed() const = 0;
    virtual std::vector<std::unique_ptr<SceneObject>> takeRoots() = 0;
};

// Where scenes and templates come from (the JSON files of assets/, or a test's own source).
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool hasScene(std::string_view name) const = 0;
    virtual std::unique_ptr<SceneBuild> beginScene(Engine& engine, std::string_view name) = 0;
    // The detached prototype of a template, built on first use; null (and logged) when it cannot be built.
    virtual const SceneObject* templatePrototype(Engine& engine, std::string_view name) = 0;
};

} // namespace mallard
