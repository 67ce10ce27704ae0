/*
 * Latches the quit request; only the call that sets it is logged.
 */
#include "platform/system/Application.h"

#include "platform/core/Log.h"

namespace mallard {

void Application::quit() {
    if (!quitRequested_) Log::info("application quit requested");
    quitRequested_ = true;
}

} // namespace mallard
