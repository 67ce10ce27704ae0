#pragma once

#include <map>
#include <string>

namespace mallard {
class TypeRegistry;
}

namespace mallard::fuzz {

// A scene file for every registered component type, by file name ("type_Name.json"): an object with that component,
// every field set to a value in its range, and the objects its references need, so the fuzzer starts from files
// that reach validation's reference checks and building.
std::map<std::string, std::string> sceneSeeds(const TypeRegistry& types);

// The libFuzzer dictionary of scene files: their keys, every type and field name, and reference forms.
std::string sceneDictionary(const TypeRegistry& types);

} // namespace mallard::fuzz
