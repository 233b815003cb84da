#include "engine/platform/renderer_choice.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RendererChoiceTest, OpenGlOnTheProcessorGivesWayToSoftwareUnlessARendererIsAskedFor) {
    struct Case {
        std::string_view asked;
        std::string_view made;
        std::string_view gl_renderer;
        bool software;
    };
    const Case cases[] = {
        // No graphics card: Mesa's rasterisers that run on the processor, by whatever name they give.
        {"", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"", "opengl", "softpipe", true},
        {"", "opengles2", "Mesa swrast", true},
        {"", "opengl", "Software Rasterizer", true},
        {"", "opengl", "LLVMPIPE", true},
        // A graphics card keeps OpenGL, as does a renderer whose GL_RENDERER could not be read.
        {"", "opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", "opengl", "", false},
        {"", "opengles2", "", false},
        {"", "software", "", true},
        // A renderer asked for by name is kept, whatever it draws on.
        {"opengl", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {"software", "software", "", true},
        {"opengles2", "opengles2", "softpipe", false},
    };
    for (const Case& each : cases) {
        const RendererChoice choice = ChooseRenderer(each.asked, each.made, each.gl_renderer);
        EXPECT_EQ(choice.software, each.software) << each.asked << " / " << each.made << " / " << each.gl_renderer;
        EXPECT_FALSE(choice.reason.empty());
    }
    EXPECT_NE(ChooseRenderer("", "opengl", "llvmpipe").reason.find("llvmpipe"), std::string::npos)
        << "the log says why";
}

}  // namespace
}  // namespace engine
