// Registers every type through the layer functions and builds one from its name, as a wrapper program would.
#include "GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Engine.h"

#include <cstdio>

int main() {
    mallard::Engine engine;
    mallard::registerPlatformTypes(engine.types());
    mallard::registerGameTypes(engine.types());
    for (const char* name : {"BoxCollider", "GameManager"}) {
        if (!engine.types().find(name)) {
            std::fprintf(stderr, "embedded: type %s is not registered\n", name);
            return 1;
        }
    }
    std::printf("embedded: %zu component types\n", engine.types().all().size());
    return 0;
}
