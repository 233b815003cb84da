/*
 * Weighs three names in order of precedence and returns at the first case that settles whether the
 * window draws in software, with the reason in words.
 */
#include "engine/platform/renderer_choice.h"

#include <fmt/core.h>

#include <array>
#include <cctype>

namespace engine {
namespace {

/// What Mesa's rasterisers that run on the processor call themselves.
constexpr std::array<std::string_view, 4> kSoftwareRasterisers = {"llvmpipe", "softpipe", "swrast",
                                                                  "software rasterizer"};

/// Whether `text` holds `word`, which is in lower case, in any case.
bool Contains(std::string_view text, std::string_view word) {
    // The copy is lowered byte by byte; the cast keeps bytes above 127 from reaching std::tolower
    // as negative values, which it does not accept.
    std::string lower(text);
    for (char& each : lower) each = static_cast<char>(std::tolower(static_cast<unsigned char>(each)));
    return lower.find(word) != std::string::npos;
}

}  // namespace

RendererChoice ChooseRenderer(std::string_view asked, std::string_view made, std::string_view gl_renderer) {
    if (!asked.empty()) return {made == "software", fmt::format("{} as SDL_RENDER_DRIVER asks", made)};
    // Stands before the test for an empty `gl_renderer`, which would otherwise answer false for a
    // renderer that is software already.
    if (made == "software") return {true, "software, as SDL has no other renderer for this window"};
    if (gl_renderer.empty()) return {false, fmt::format("{}, SDL's choice", made)};
    for (const std::string_view rasteriser : kSoftwareRasterisers) {
        // With `made` "opengl", a `gl_renderer` of "LLVMpipe (256 bits)" matches "llvmpipe" and
        // gives true.
        if (Contains(gl_renderer, rasteriser)) {
            return {true, fmt::format("software, since {} draws through {} on the processor", made, gl_renderer)};
        }
    }
    return {false, fmt::format("{} on {}", made, gl_renderer)};
}

}  // namespace engine
