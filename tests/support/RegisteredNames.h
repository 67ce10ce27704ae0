#pragma once

#include "platform/core/TypeRegistry.h"

#include <gtest/gtest.h>
#include <span>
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

// A component type's expected names, written out independently of its registration.
struct ExpectedNames {
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> methods;
};

// Each type is in the registry with exactly these field and method names, in this order.
inline void expectRegisteredNames(const TypeRegistry& registry, std::span<const ExpectedNames> expected) {
    for (const ExpectedNames& e : expected) {
        const TypeInfo* type = registry.find(e.type);
        ASSERT_NE(type, nullptr) << e.type;
        const RegisteredNames names = registeredNames(*type);
        EXPECT_EQ(names.fields, e.fields) << e.type;
        EXPECT_EQ(names.methods, e.methods) << e.type;
    }
}

} // namespace mallard::test
