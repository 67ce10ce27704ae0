/*
 * Merges scene bindings and listeners added in code into one ordered list and runs it on a click.
 * Both routes go through makeListener, which checks the method and its argument up front, so click
 * can invoke without checking them again. Handles and a running click refer to listeners by id,
 * because positions shift as the list changes.
 */
#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/ui/UiState.h"

#include <algorithm>

namespace mallard {

MALLARD_DEFINE_RECORD(ButtonBinding, "ButtonBinding", field<&ButtonBinding::target>("target"),
                      field<&ButtonBinding::method>("method").methodOfTarget("target"),
                      field<&ButtonBinding::intArgument>("intArgument"),
                      field<&ButtonBinding::hasArgument>("hasArgument"));

MALLARD_DEFINE_COMPONENT(Button, {.fields = {field<&Button::interactable>("interactable"),
                                             field<&Button::onClick>("onClick")}});

ListenerHandle::ListenerHandle(Button& button, uint64_t id) : button_(button), id_(id) {}

// The source is emptied so that its destructor finds no button; otherwise the listener would be
// removed along with the moved-from handle.
ListenerHandle::ListenerHandle(ListenerHandle&& other) noexcept : button_(other.button_), id_(other.id_) {
    other.button_.reset();
    other.id_ = 0;
}

ListenerHandle& ListenerHandle::operator=(ListenerHandle&& other) noexcept {
    if (this == &other) return *this;
    // Removes the listener held so far, which could no longer be found through this handle once
    // button and id are overwritten.
    reset();
    button_ = other.button_;
    id_ = other.id_;
    other.button_.reset();
    other.id_ = 0;
    return *this;
}

ListenerHandle::~ListenerHandle() {
    reset();
}

void ListenerHandle::reset() {
    if (Button* button = button_.get()) button->removeById(id_);
    button_.reset();
    id_ = 0;
}

// Searches the button's list, since removeListener or removeAllListeners may have dropped the
// listener without telling the handle.
bool ListenerHandle::connected() const {
    const Button* button = button_.get();
    return button && std::ranges::any_of(button->listeners_, [&](const auto& l) { return l.id == id_; });
}

void Button::onCreated() {
    std::vector<Listener> authored;
    for (size_t i = 0; i < onClick.size(); ++i) {
        const ButtonBinding& binding = onClick[i];
        const std::string where = describe() + ": onClick[" + std::to_string(i) + "]";
        Component* target = binding.target.get();
        if (!target) {
            Log::error(where + " has no target; the binding is left out");
            continue;
        }
        // An argument of 0 is told apart from no argument, so intArgument is ignored unless
        // hasArgument is set.
        const std::optional<int32_t> argument =
            binding.hasArgument ? std::optional<int32_t>(binding.intArgument) : std::nullopt;
        if (auto listener = makeListener(*target, binding.method, argument, where))
            authored.push_back(std::move(*listener));
    }
    // Authored bindings come first, even before listeners that code added while the object was still inactive.
    listeners_.insert(listeners_.begin(), authored.begin(), authored.end());
}

std::optional<Button::Listener> Button::makeListener(Component& target, std::string_view method,
                                                     std::optional<int32_t> argument, const std::string& where) {
    const MethodInfo* info = target.type().findMethod(method);
    if (!info) {
        Log::error(where + ": \"" + std::string(method) + "\" is not a callable method of " + target.type().name);
        return std::nullopt;
    }
    // The match is exact both ways: an argument of 2 for a method with ArgKind::None is refused,
    // and so is a missing argument for one with ArgKind::Int.
    const bool fits = argument ? info->arg == ArgKind::Int : info->arg == ArgKind::None;
    if (!fits) {
        const char* wants = info->arg == ArgKind::None  ? "takes no argument"
                            : info->arg == ArgKind::Int ? "takes an int argument"
                                                        : "takes an argument a button cannot pass";
        Log::error(where + ": " + target.type().name + "." + info->name + " " + wants + ", but the listener " +
                   (argument ? "passes one" : "passes none"));
        return std::nullopt;
    }
    const MethodArg arg = argument ? MethodArg(*argument) : MethodArg();
    // An id is used up only once every check has passed. Ids start at 1, so the 0 of an empty
    // handle matches no listener.
    return Listener{nextListenerId_++, Ref<Component>(target), info, arg};
}

bool Button::addListener(Component& target, std::string_view method, std::optional<int32_t> argument) {
    auto listener = makeListener(target, method, argument, describe() + ": addListener");
    if (listener) listeners_.push_back(std::move(*listener));
    return listener.has_value();
}

ListenerHandle Button::connect(Component& target, std::string_view method, std::optional<int32_t> argument) {
    if (!addListener(target, method, argument)) return {};
    // addListener has just appended the new listener, so it is the last one.
    return ListenerHandle(*this, listeners_.back().id);
}

int Button::removeListener(const Component& target, std::string_view method) {
    // A listener whose target is gone yields null here and never matches; click drops it instead.
    const auto removed = std::erase_if(
        listeners_, [&](const Listener& l) { return l.target.get() == &target && l.method->name == method; });
    return static_cast<int>(removed);
}

void Button::removeAllListeners() {
    listeners_.clear();
}

bool Button::removeById(uint64_t id) {
    return std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; }) > 0;
}

bool Button::isClickable() const {
    if (!isActiveAndEnabled() || !interactable) return false;
    const UiState state = UiState::of(gameObject());
    return state.interactable && state.canvasesEnabled;
}

bool Button::click() {
    if (!isClickable()) return false;
    std::erase_if(listeners_, [](const Listener& l) { return !l.target; });
    // The ids are fixed before anything runs, so listeners added during the click wait for the
    // next one. With ids 1, 2 and 3, if the first removes 2 and adds 4, only 1 and 3 run.
    std::vector<uint64_t> ids;
    for (const Listener& l : listeners_)
        ids.push_back(l.id);
    for (uint64_t id : ids) {
        // Looked up again each time: an earlier listener may have removed it, or added others.
        auto it = std::ranges::find(listeners_, id, &Listener::id);
        if (it == listeners_.end()) continue;
        // Copied because the invoked method may change listeners_, which would leave a reference
        // into it dangling.
        const Listener listener = *it;
        if (Component* target = listener.target.get()) listener.method->invoke(*target, listener.argument);
    }
    // True means the click was accepted, even if there was no listener to run.
    return true;
}

} // namespace mallard
