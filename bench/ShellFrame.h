#pragma once

#include "BenchUtil.h"
#include "app/shell/Shell.h"

namespace bench {

// Microseconds of one drawn frame: the draw calls (software GL shades vertices here, on this thread), then the wait
// for the render threads to finish the pixels.
struct DrawTimes {
    double submit = 0;
    double finish = 0;
};

inline DrawTimes drawAndFinish(mallard::Shell& shell) {
    const double t0 = nowUs();
    shell.render();
    const double t1 = nowUs();
    shell.present();
    shell.finishDrawing();
    return DrawTimes{t1 - t0, nowUs() - t1};
}

} // namespace bench
