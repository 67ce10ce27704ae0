/*
 * Compiles every entry of kAllShaderVariants in a real offscreen GL context, once per dialect, and
 * reports each one that fails with the logged errors.
 */
#include "ShellFixture.h"

#include "app/shell/GlProgram.h"
#include "app/shell/SdlSession.h"
#include "app/shell/Shaders.h"
#include "app/shell/Window.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace mallard {

// gtest finds this through the enum's namespace, so it stays outside the unnamed one below;
// without it a failure would print raw bytes.
void PrintTo(GlDialect dialect, std::ostream* os) {
    *os << (dialect == GlDialect::Core33 ? "Core33" : "Es30");
}

namespace {

// The same shader bodies must build on desktop GL 3.3 core and on GLES 3.0 (phones later).
class ShaderDialects : public ::testing::TestWithParam<GlDialect> {};

TEST_P(ShaderDialects, EveryShaderBuilds) {
    // Must come before the session, because SDL reads its driver names from the environment when
    // it starts.
    test::useOffscreenGl();
    SdlSession session;
    ASSERT_TRUE(session.ok());
    LogCapture log;
    auto window = Window::open({.title = "shaders", .size = {64, 64}, .dialect = GetParam(), .vsync = false});
    if (!window) GTEST_SKIP() << "no GL context of this kind here: " << ::testing::PrintToString(log.texts());
    for (const ShaderVariant& v : kAllShaderVariants) {
        const GlProgram program = GlProgram::build(*v.source, GetParam(), v.defines);
        EXPECT_TRUE(program.valid()) << v.source->name << " " << v.defines << ": "
                                     << ::testing::PrintToString(log.errors());
    }
}

INSTANTIATE_TEST_SUITE_P(Shell, ShaderDialects, ::testing::Values(GlDialect::Core33, GlDialect::Es30),
                         [](const auto& test) { return test.param == GlDialect::Core33 ? "Core33" : "Es30"; });

} // namespace
} // namespace mallard
