#pragma once

namespace mallard {

class TypeRegistry;

// Adds the component types of the player's settings, the pause on focus loss and the control hints.
void registerOptionsTypes(TypeRegistry& registry);

} // namespace mallard
