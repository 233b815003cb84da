#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Which of SDL's renderers the window draws with, and why, in words for the log.
struct RendererChoice {
    /// SDL's software renderer in place of the one SDL made.
    bool software = false;
    std::string reason;
};

/// Whether to keep the renderer that SDL made by itself, named `made` ("opengl", "software", ...), or draw in software.
/// `asked` is the renderer named by SDL_RENDER_DRIVER, empty when none was, and is always honoured. `gl_renderer` is
/// OpenGL's GL_RENDERER for a renderer that draws through OpenGL, empty otherwise. OpenGL in a software rasteriser
/// fills and puts the whole window for every frame it presents, where SDL's software renderer draws and presents only
/// what changed: on a machine with no graphics card the game draws in software.
RendererChoice ChooseRenderer(std::string_view asked, std::string_view made, std::string_view gl_renderer);

}  // namespace engine
