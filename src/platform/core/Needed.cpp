#include "platform/core/Needed.h"

#include "platform/core/Log.h"

#include <string>

namespace mallard {

void reportMissingComponent(const Component& owner, const TypeInfo& needed, const SceneObject& on,
                            std::string_view withoutIt) {
    const std::string where = &on == &owner.gameObject() ? "its object" : "\"" + on.path() + "\"";
    const bool vowel = std::string_view("AEIOU").find(needed.name.front()) != std::string_view::npos;
    Log::error(owner.describe() + (vowel ? " needs an " : " needs a ") + needed.name + " on " + where + "; " +
               std::string(withoutIt));
}

} // namespace mallard
