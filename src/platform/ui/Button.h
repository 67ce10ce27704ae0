#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

class Button;

// One click binding authored in a scene file: on click, call the registered method `method` of `target`, with
// `intArgument` when `hasArgument` is set (the method must then take one int, and otherwise none).
//   "onClick": [{"target": "#manager/GameManager", "method": "TutorialFun", "intArgument": 2, "hasArgument": true}]
struct ButtonBinding {
    Ref<Component> target;
    std::string method;
    int32_t intArgument = 0;
    bool hasArgument = false;

    MALLARD_RECORD();
};

// Stands for one listener added in code and removes it when destroyed or reset (unless the button is gone).
class ListenerHandle {
public:
    ListenerHandle() = default;
    ListenerHandle(ListenerHandle&& other) noexcept;
    ListenerHandle& operator=(ListenerHandle&& other) noexcept;
    ListenerHandle(const ListenerHandle&) = delete;
    ListenerHandle& operator=(const ListenerHandle&) = delete;
    ~ListenerHandle();

    void reset();
    // True while the listener is still on a live button.
    bool connected() const;

private:
    friend class Button;
    ListenerHandle(Button& button, uint64_t id);

    Ref<Button> button_;
    uint64_t id_ = 0;
};

// A clickable UI object. A click runs the listeners in order (the scene's onClick bindings first, then the ones
// added in code, in the order they were added), skipping listeners whose target has been destroyed. It does
// nothing while the button is not clickable (see isClickable).
class Button : public Component {
    MALLARD_COMPONENT(Button)

    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    // Turns the onClick bindings into listeners. A binding without a live target, with a method the target's type
    // does not register, or with an argument that does not fit the method is reported in one line naming the
    // object and onClick[i], and left out.
    void onCreated() override;

    // Adds a listener calling target's registered method by name, with an int argument when one is given.
    // Returns false (and logs) when the type has no such method or it does not take that argument.
    bool addListener(Component& target, std::string_view method, std::optional<int32_t> argument = {});
    // The same, with a handle that removes the listener when it goes; an empty handle when adding failed.
    [[nodiscard]] ListenerHandle connect(Component& target, std::string_view method,
                                         std::optional<int32_t> argument = {});
    // Removes every listener calling `method` on target (authored or added in code); returns how many it removed.
    int removeListener(const Component& target, std::string_view method);
    void removeAllListeners();
    // Listeners on the button; those whose target has gone are dropped at the next click.
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Active and enabled, interactable, every canvas group on it or above it interactable, and no canvas above it
    // switched off.
    bool isClickable() const;
    // One click: runs the listeners present when it starts (less any that an earlier listener removes).
    // Returns false, running nothing, when the button is not clickable.
    bool click();

private:
    friend class ListenerHandle;
    struct Listener {
        uint64_t id;
        Ref<Component> target;
        const MethodInfo* method;
        MethodArg argument;
    };

    std::optional<Listener> makeListener(Component& target, std::string_view method, std::optional<int32_t> argument,
                                         const std::string& where);
    bool removeById(uint64_t id);

    std::vector<Listener> listeners_;
    uint64_t nextListenerId_ = 1;
};

} // namespace mallard
