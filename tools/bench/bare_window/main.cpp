// The least a game that redraws every frame can cost: a window of the design size that copies one full-screen
// picture and presents it, 60 times a second, paced as the game's own loop paces its frames. The bench runs it beside
// the game in the same X server set-up, and judges the game's processor time as a share of this program's.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFramesASecond = 60;

volatile std::sig_atomic_t stopped = 0;

extern "C" void OnStop(int /*signal*/) {
    stopped = 1;
}

/// A wash from paper to ink with bands across it: a picture with something in every pixel, opaque.
std::vector<uint32_t> Picture() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto shade = static_cast<uint32_t>(230 - (y * 160 / kHeight) - ((x / 40 + y / 30) % 2) * 12);
            pixels[static_cast<size_t>(y) * kWidth + x] = 0xFF000000U | shade << 16 | (shade - 8) << 8 | (shade - 20);
        }
    }
    return pixels;
}

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
    std::signal(SIGTERM, &OnStop);
    std::signal(SIGINT, &OnStop);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    // As the game asks for its renderer: SDL_RENDER_DRIVER chooses, else the first that draws in hardware.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight)
                 : nullptr;
    if (!texture) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    const std::vector<uint32_t> pixels = Picture();
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);

    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / kFramesASecond));
    auto next = std::chrono::steady_clock::now();
    while (!stopped) {
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            if (event.type == SDL_QUIT) stopped = 1;
        }
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        next = std::max(next + period, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(next);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
