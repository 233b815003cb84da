/*
 * Draws the engine's world in software into an SDL surface in memory, so that a frame can be
 * judged by its pixels. Frame steps the world and paints it; At reads one pixel of surface_, and
 * Inked scans an area through At, so both see what the last Frame left there. Place adds nodes to
 * the tree, while MakeSprite stands apart and wraps painted pixels in a sprite as PNG data.
 */
#include "tests/support/render_test.h"

#include <SDL_image.h>

#include "engine/scene/world.h"

namespace support {

RenderTest::RenderTest(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
      sdl_(SDL_CreateSoftwareRenderer(surface_)),
      renderer_(std::make_unique<engine::Renderer>(*sdl_)) {
    renderer_->SetBackground({0, 0, 0, 1});
}

RenderTest::~RenderTest() {
    // The engine renderer was built on *sdl_, so it goes first; left to its own destructor it
    // would outlive the SDL renderer destroyed in this body.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

void RenderTest::Frame() {
    Step();
    renderer_->Draw(world_.Root());
    SDL_RenderPresent(sdl_);
}

Pixel RenderTest::At(engine::Vec2 point) const {
    const engine::Vec2 pixel = renderer_->View().ToPixels(point);
    // A point outside the surface reads the nearest edge pixel: at a width of 1280, x = 1300
    // becomes 1279.
    const int x = std::clamp(static_cast<int>(pixel.x), 0, surface_->w - 1);
    const int y = std::clamp(static_cast<int>(pixel.y), 0, surface_->h - 1);
    const auto* bytes = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

bool RenderTest::Inked(const engine::Rect& area) const {
    // Samples once per design unit and leaves out the max edges, so an empty area is never inked.
    for (float y = area.min.y; y < area.max.y; y += 1) {
        for (float x = area.min.x; x < area.max.x; x += 1) {
            if (!At({x, y}).Near(kBlack, 20)) return true;
        }
    }
    return false;
}

void RenderTest::Save(const std::filesystem::path& file) const {
    IMG_SavePNG(surface_, file.c_str());
}

engine::Node& RenderTest::Place(const std::string& name, engine::Rect rect, engine::Node* parent) {
    engine::Node& node = (parent ? *parent : world_.GetScenes().Root()).AddChild(name);
    node.SetAnchors({0, 0}, {0, 0});
    node.SetPivot({0, 0});
    node.SetSize(rect.Size());
    node.SetAnchoredPosition(rect.min);
    return node;
}

engine::SpritePtr RenderTest::MakeSprite(int width, int height, engine::Vec2 size, engine::Border border,
                                         const std::function<Pixel(int, int)>& paint) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel pixel = paint(x, y);
            auto* bytes = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            bytes[0] = static_cast<uint8_t>(pixel.r);
            bytes[1] = static_cast<uint8_t>(pixel.g);
            bytes[2] = static_cast<uint8_t>(pixel.b);
            bytes[3] = static_cast<uint8_t>(pixel.a);
        }
    }
    // The memory stream cannot grow, so the buffer starts at twice the raw four bytes per pixel
    // plus 4096: 10 × 10 pixels get 4896 bytes.
    std::vector<uint8_t> buffer(static_cast<size_t>(width) * height * 8 + 4096);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 keeps the stream open, since its position afterwards is the length of the PNG.
    IMG_SavePNG_RW(surface, out, 0);
    buffer.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);

    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = sprite->path = "test";
    sprite->size = size;
    sprite->border = border;
    sprite->picture = std::make_shared<engine::Picture>(engine::Picture{"test.png", std::move(buffer)});
    return sprite;
}

}  // namespace support
