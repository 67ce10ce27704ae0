// Writes the scene seeds and the scene dictionary into the fuzz folder given (scripts/fuzz seeds).
#include "GameTypes.h"
#include "fuzz/SceneSeeds.h"
#include "platform/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FUZZ_FOLDER\n");
        return 2;
    }
    mallard::TypeRegistry types;
    mallard::registerPlatformTypes(types);
    mallard::registerGameTypes(types);
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path seeds = folder / "corpus" / "scene";
    std::filesystem::create_directories(seeds);
    // Seeds of types that no longer exist go; the corpus's other files stay.
    for (const auto& entry : std::filesystem::directory_iterator(seeds))
        if (entry.path().filename().string().starts_with("type_")) std::filesystem::remove(entry.path());
    for (const auto& [name, text] : mallard::fuzz::sceneSeeds(types))
        std::ofstream(seeds / name, std::ios::binary) << text;
    std::ofstream(folder / "scene.dict", std::ios::binary) << mallard::fuzz::sceneDictionary(types);
    return 0;
}
