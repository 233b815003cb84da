#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/render/renderer.h"
#include "tests/support/engine_test.h"

namespace support {

/// An RGBA value read back from the screen.
struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;

    bool Near(const Pixel& other, int tolerance = 12) const {
        return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
               std::abs(b - other.b) <= tolerance;
    }
    friend std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
        return out << "(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ")";
    }
};

/// The engine drawing into a surface of its own, in software, as the tests and the headless loop do.
class RenderTest : public EngineTest {
public:
    /// A sprite of a picture made here: `paint` gives the colour of each pixel, from the top left.
    static engine::SpritePtr MakeSprite(int width, int height, engine::Vec2 size, engine::Border border,
                                        const std::function<Pixel(int, int)>& paint);

protected:
    static constexpr Pixel kBlack{0, 0, 0, 255};

    /// `width` × `height` pixels; 1280 × 720 maps one design unit to one pixel.
    explicit RenderTest(int width = 1280, int height = 720);
    ~RenderTest() override;

    /// Steps a frame and draws it.
    void Frame();
    /// The pixel at a point in design units.
    Pixel At(engine::Vec2 point) const;
    /// Whether any pixel of the design rectangle differs from the background.
    bool Inked(const engine::Rect& area) const;
    void Save(const std::filesystem::path& file) const;

    /// A node with an anchored size and position under the scene's root.
    engine::Node& Place(const std::string& name, engine::Rect rect, engine::Node* parent = nullptr);

    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace support
