#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace mallard {

// Writes the one line of a missing component: `A on "Root/Duck" needs a B on its object; <without it>`.
void reportMissingComponent(const Component& owner, const TypeInfo& needed, const SceneObject& on,
                            std::string_view withoutIt);

// The T on object, looked up now: for what is looked up once (in the start step, say). Null, with that one line,
// when there is none.
template <class T> T* need(const Component& owner, const SceneObject& object, std::string_view withoutIt) {
    T* found = object.getComponent<T>();
    if (!found) reportMissingComponent(owner, T::staticType(), object, withoutIt);
    return found;
}
// The T on the owner's own object.
template <class T> T* need(const Component& owner, std::string_view withoutIt) {
    return need<T>(owner, owner.gameObject(), withoutIt);
}

// A component that another needs, on its own object or on one it relies on (the game manager's, say). Found once
// and kept as a Ref; looked up again only while it is missing or after it is gone. The first time it is missing,
// one error names both components, the object and what does not happen without it; later misses are quiet.
//   Needed<PlayerMove> mover_{"its speed and gravity are not switched"};   ...   if (auto* m = mover_.find(*this))
template <class T> class Needed {
public:
    // withoutIt: what the owner cannot do when the component is missing (a literal: it is kept, not copied).
    explicit Needed(const char* withoutIt) : withoutIt_(withoutIt) {}

    // The T on the owner's own object, or null (reported once).
    T* find(const Component& owner) { return find(owner, owner.gameObject()); }
    // The T on object, or null (reported once).
    T* find(const Component& owner, const SceneObject& object) {
        if (found_ && &found_->gameObject() == &object) return found_.get();
        found_ = reported_ ? object.getComponent<T>() : need<T>(owner, object, withoutIt_);
        reported_ = reported_ || !found_;
        return found_.get();
    }

private:
    Ref<T> found_;
    bool reported_ = false;
    const char* withoutIt_;
};

} // namespace mallard
