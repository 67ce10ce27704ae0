#pragma once

#include "app/shell/Shell.h"
#include "platform/system/UrlOpener.h"
#include "platform/system/Vibrator.h"

#include <functional>
#include <memory>
#include <optional>

// What the desktop and the browser do differently around the shell, in one place: one source per platform
// (HostDesktop.cpp, HostBrowser.cpp), chosen by the build.
namespace mallard::host {

// The window the shell asks for. The browser's is WebGL2 (GLES 3.0), paced by the page's animation frames.
ShellSettings shellSettings();

// Where accepted links go: the desktop's opener; in the browser, a new tab that cannot reach back into the game's.
std::unique_ptr<UrlOpener> urlOpener();

// A phone's vibration: the browser's, where it has one; none on the desktop.
std::unique_ptr<Vibrator> vibrator();

// Before the shell opens the settings store. In the browser, every committed write of the store is then copied to
// the page's lasting storage (the page loaded the folder from there before the program started).
void prepare();

// Lets the page read the game's state: the scene's name and an object's position (the browser test reads them).
void watch(const Engine& engine);

// One frame: nothing while the program goes on, the exit code once it ends.
using Frame = std::function<std::optional<int>()>;

// Calls frame() once per display refresh until it returns an exit code. The desktop returns that code. The
// browser returns 0 at once and keeps frame, and what it holds, for the page's animation frames, which call it
// from then on; it tells the page when the first frame is shown. So frame must own all it uses.
int runFrames(Frame frame);

} // namespace mallard::host
