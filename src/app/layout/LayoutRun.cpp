#include "app/layout/LayoutRun.h"

#include "app/Runner.h"
#include "app/layout/LayoutCheck.h"
#include "app/layout/ScreenWalk.h"
#include "app/shell/Font.h"
#include "options/ControlHint.h"
#include "platform/store/MemorySettingsStore.h"

#include <SDL_ttf.h>
#include <cstdio>

namespace mallard {

int runLayoutCheck(const RunOptions& options) {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "mallard: --check-layout: SDL_ttf cannot start: %s\n", TTF_GetError());
        return 2;
    }
    int exitCode = 2;
    {
        std::unique_ptr<Font> font = Font::open(options.assetRoot / "fonts" / "DejaVuSans.ttf");
        if (font) {
            // A fresh player on a keyboard: every hint and first-time screen shows, with its longest words, and
            // nothing is written to a real file.
            ControlHint::device = ControlHint::Device::Keyboard;
            Engine engine;
            installServices(engine, options, headlessBackends(), std::make_unique<MemorySettingsStore>());
            int states = 0, faults = 0;
            ScreenWalk walk(engine, [&](const std::string& scene, const std::string& state) {
                ++states;
                for (const ScreenShape& shape : checkedShapes())
                    for (const std::string& fault : layoutFaults(layoutScreen(engine, shape), *font)) {
                        ++faults;
                        std::printf("%s | %s | %s %dx%d: %s\n", scene.c_str(), state.c_str(), shape.name.c_str(),
                                    shape.pixels.x, shape.pixels.y, fault.c_str());
                    }
            });
            const bool walked = walk.run();
            std::string sizes;
            for (const ScreenShape& shape : checkedShapes())
                sizes +=
                    (sizes.empty() ? "" : ", ") + std::to_string(shape.pixels.x) + "x" + std::to_string(shape.pixels.y);
            std::printf("layout: %d states at %zu sizes (%s): %d faults%s\n", states, checkedShapes().size(),
                        sizes.c_str(), faults, walked ? "" : "; the walk stopped early (see stderr)");
            exitCode = walked && faults == 0 ? 0 : 1;
        }
    }
    TTF_Quit();
    return exitCode;
}

} // namespace mallard
