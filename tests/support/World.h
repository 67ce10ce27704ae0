#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace mallard::test {

// A world built in C++ and stepped at a fixed dt, with the log captured.
//   World w;  auto& o = w.object("Duck");  auto& m = o.addComponent<Mover>();  w.step(60);
class World {
public:
    explicit World(float dt = 1.0f / 60.0f);
    virtual ~World();

    Engine& engine() { return engine_; }
    LogCapture& log() { return log_; }
    float dt() const { return dt_; }

    SceneObject& object(std::string name, SceneObject* parent = nullptr);
    template <class T> T& add(std::string name, SceneObject* parent = nullptr) {
        return object(std::move(name), parent).addComponent<T>();
    }

    // Runs before each frame's tick (scripted input and the like).
    void beforeEachFrame(std::function<void(int64_t frame)> hook) { beforeFrame_ = std::move(hook); }
    void step(int frames = 1);
    // Steps until scaled time reaches t seconds (within rounding of the fixed dt).
    void stepUntil(double seconds);
    double now() const { return engine_.time().time; }

private:
    float dt_;
    LogCapture log_;
    Engine engine_;
    std::function<void(int64_t)> beforeFrame_;
};

} // namespace mallard::test
