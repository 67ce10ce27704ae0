#pragma once

#include "platform/core/Component.h"

#include <gtest/gtest.h>
#include <string_view>

namespace mallard::test {

// Sets a field by its registered name, as a scene file would (for fields the game keeps private).
template <class T> void setField(Component& component, std::string_view name, const T& value) {
    const FieldInfo* info = component.type().findField(name);
    ASSERT_NE(info, nullptr) << name;
    *static_cast<T*>(info->address(component.type().self(component))) = value;
}

} // namespace mallard::test
