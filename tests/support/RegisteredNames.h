#pragma once

#include "platform/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace mallard::test {

// What scene files, buttons and delayed calls see of a component type: its field and method names, in order.
struct RegisteredNames {
    std::vector<std::string> fields;
    std::vector<std::string> methods;
    bool operator==(const RegisteredNames&) const = default;
};

inline RegisteredNames registeredNames(const TypeInfo& type) {
    RegisteredNames names;
    for (const FieldInfo& f : type.fields)
        names.fields.push_back(f.name);
    for (const MethodInfo& m : type.methods)
        names.methods.push_back(m.name);
    return names;
}

} // namespace mallard::test
