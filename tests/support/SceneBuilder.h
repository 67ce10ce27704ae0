#pragma once

#include "platform/core/Engine.h"
#include "platform/core/SceneSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {
class Button;
}

namespace mallard::test {

using Roots = std::vector<std::unique_ptr<SceneObject>>;

// Builds detached objects that the engine adopts when the scene switches in: a scene built in C++ as its file would.
class SceneBuilder {
public:
    explicit SceneBuilder(Engine& engine) : engine_(engine) {}

    SceneObject& root(std::string name, bool active = true);
    SceneObject& child(SceneObject& parent, std::string name, bool active = true);
    template <class T> T& add(SceneObject& parent, std::string name, bool active = true) {
        return child(parent, std::move(name), active).addComponent<T>();
    }
    // A button object under parent whose click calls a registered method of target.
    Button& button(SceneObject& parent, std::string name, Component& target, std::string method,
                   std::optional<int32_t> argument = {});
    Roots take() { return std::move(roots_); }

private:
    Engine& engine_;
    Roots roots_;
};

// Binds a click of button to a registered method of target, as a scene file's onClick entry does.
void bindClick(Button& button, Component& target, std::string method, std::optional<int32_t> argument = {});

// A scene build of ready-made roots. An ordinary load builds it at once; a background load takes `slices` frames,
// its progress rising by 1/slices each. A failing build ends with nothing to switch to.
class BuiltScene : public SceneBuild {
public:
    explicit BuiltScene(Roots roots, int slices = 1, bool fails = false)
        : roots_(std::move(roots)), slices_(slices), fails_(fails) {}
    bool step() override { return ++done_ >= slices_; }
    float progress() const override { return static_cast<float>(done_) / static_cast<float>(slices_); }
    bool failed() const override { return fails_ && done_ >= slices_; }
    Roots takeRoots() override { return std::move(roots_); }

private:
    Roots roots_;
    int slices_;
    int done_ = 0;
    bool fails_;
};

// Any object of the loaded scene or the persistent ones by name, active or not (not one being destroyed);
// throws std::runtime_error when there is none.
SceneObject& findAnyObject(const Engine& engine, std::string_view name);

} // namespace mallard::test
