#pragma once

#include <string>

namespace mallard {

class Component;

// `Type on "Root/Child"`: how UI data errors name the component they are about.
std::string describeUiComponent(const Component& component);

} // namespace mallard
