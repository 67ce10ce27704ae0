#include "platform/core/Needed.h"

#include "platform/core/Log.h"

#include <string>

namespace mallard {

void reportMissingComponent(const Component& owner, const TypeInfo& needed, const SceneObject& on,
                            std::string_view withoutIt) {
    const bool vowel = std::string_view("AEIOU").find(needed.name.front()) != std::string_view::npos;
    std::string line = owner.describe();
    line.append(vowel ? " needs an " : " needs a ").append(needed.name).append(" on ");
    // Appended piece by piece: GCC 12's -O3 misreads a quoted path built by operator+ as an overlapping copy.
    if (&on == &owner.gameObject())
        line.append("its object");
    else
        line.append("\"").append(on.path()).append("\"");
    line.append("; ").append(withoutIt);
    Log::error(line);
}

} // namespace mallard
