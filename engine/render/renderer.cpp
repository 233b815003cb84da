#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

static_assert(sizeof(Renderer::Clip) == sizeof(SDL_Rect));

SDL_Color Opaque(const Color& color) {
    return {static_cast<uint8_t>(std::lround(color.r * 255)), static_cast<uint8_t>(std::lround(color.g * 255)),
            static_cast<uint8_t>(std::lround(color.b * 255)), 255};
}

bool DrawsInSoftware(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

const SDL_Rect* AsSdl(const PixelClip& rect) {
    return reinterpret_cast<const SDL_Rect*>(&rect);
}

}  // namespace

Renderer::Renderer(SDL_Renderer& renderer, size_t kept_sprite_bytes)
    : sdl_(renderer),
      software_(DrawsInSoftware(renderer)),
      sprites_(renderer, kept_sprite_bytes),
      glyphs_(renderer),
      shedding_(sprites_),
      sized_(renderer),
      walk_(sprites_, glyphs_, sized_, software_),
      snapshots_(renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&sdl_, &width, &height);
    SetOutputSize(width, height);
}

void Renderer::SetOutputSize(int width, int height) {
    if (width == view_.width && height == view_.height) return;
    view_ = Viewport::Fit(width, height);
    invalid_ = true;
    ++view_stamp_;
}

void Renderer::Draw(const Node& root) {
    // Between frames, the pages of screens left behind go, and with them whatever named their textures.
    shedding_.ShedIfCrowded([&](std::vector<SDL_Texture*>& drawn_from) {
        // What lies under a cover is drawn from its pages too, once it comes out; and a picture drawn from a copy at
        // its drawn size, whenever the copy is made anew.
        for (const Frame::Batch& batch : walk_.Sent().batches) drawn_from.push_back(batch.texture);
        sized_.AddSources(drawn_from, frame_ - 1);
    });
    if (shedding_.PagesGone()) {
        // Every cached quad may refer to the old pages, and a new page may lie where an old one was.
        shedding_.Renew();
        sized_.Clear();
        invalid_ = true;
    }

    // Walk: what the tree sends, where a node below which nothing changed sends its part of the last walk again.
    const Clip whole_output{0, 0, view_.width, view_.height};
    const Clip screen = PixelsOf({view_.ToPixels({0, kDesignSize.y}), view_.ToPixels({kDesignSize.x, 0})});
    const FrameWalk::Setting setting{.view = view_,
                                     .view_stamp = view_stamp_,
                                     .textures = shedding_.Textures(),
                                     .frame = frame_,
                                     .output = Intersect(screen, whole_output),
                                     .anew = invalid_};
    if (!walk_.Walk(root, setting, stats_)) {
        // Nothing in the tree changed since the last walk: this frame is that one, left on the output as it stands.
        stats_.drawn = false;
        stats_.damage.clear();
        return;
    }
    // Leave out what is covered.
    covers_.LeaveOutCovered(walk_.Sent(), drawn_);
    stats_.batches = static_cast<int>(drawn_.batches.size());
    stats_.vertices = static_cast<int>(drawn_.vertices.size());
    stats_.copied = 0;
    // Compare: a screen where nothing moves costs its walk alone, and the output keeps the frame it has.
    stats_.drawn = invalid_ || !(drawn_ == last_drawn_);
    // Choose whole or partial: only a software renderer keeps its picture from frame to frame, and a frame that drew
    // a picture as it is, which a rectangle could cut, is drawn whole.
    const bool partial = stats_.drawn && !invalid_ && software_ && !walk_.Whole() &&
                         FrameDamage::Between(last_drawn_, drawn_, whole_output, stats_.damage);
    if (!partial) stats_.damage.clear();
    // A frame not drawn is the last one drawn.
    std::swap(drawn_, last_drawn_);
    // Copy or draw each damaged rectangle, or the whole frame.
    if (stats_.drawn) {
        partial_ = partial;
        const SDL_Color back = Opaque(background_);
        SDL_SetRenderDrawColor(&sdl_, back.r, back.g, back.b, back.a);
        SDL_RenderSetClipRect(&sdl_, nullptr);
        snapshots_.BeginFrame(shedding_.Textures(), sized_.Epoch(), view_stamp_, frame_);
        if (partial) {
            DrawDamage(back);
        } else {
            SDL_RenderClear(&sdl_);
            stats_.damage.assign(1, whole_output);
            Resubmit();
        }
        invalid_ = false;
    }
    walk_.TellVisibility();
    ++frame_;
}

void Renderer::DrawDamage(const SDL_Color& back) {
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(&sdl_, &blending);
    for (const Clip& rect : stats_.damage) {
        if (snapshots_.Copy(last_drawn_, rect, back)) {
            ++stats_.copied;
            continue;
        }
        SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&sdl_, back.r, back.g, back.b, back.a);
        SDL_RenderFillRect(&sdl_, AsSdl(rect));
        SDL_SetRenderDrawBlendMode(&sdl_, blending);
        Resubmit(&rect);
        snapshots_.Keep(rect);
    }
}

std::optional<Renderer::Clip> Renderer::CheckPartialFrame() {
    if (!stats_.drawn || !partial_) return std::nullopt;
    const int width = view_.width;
    const int height = view_.height;
    const auto pixels = static_cast<size_t>(width) * height;
    checked_.resize(2 * pixels);
    const int pitch = width * static_cast<int>(sizeof(uint32_t));
    if (SDL_RenderReadPixels(&sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, checked_.data(), pitch) != 0) {
        log::Error("Cannot read the output: {}", SDL_GetError());
        return std::nullopt;
    }
    SDL_RenderSetClipRect(&sdl_, nullptr);
    const SDL_Color back = Opaque(background_);
    SDL_SetRenderDrawColor(&sdl_, back.r, back.g, back.b, back.a);
    SDL_RenderClear(&sdl_);
    Resubmit();
    partial_ = false;
    if (SDL_RenderReadPixels(&sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, checked_.data() + pixels, pitch) != 0) {
        log::Error("Cannot read the output: {}", SDL_GetError());
        return std::nullopt;
    }
    Rect bounds = kNoBounds;
    for (int y = 0; y < height; ++y) {
        const uint32_t* parts = checked_.data() + static_cast<size_t>(y) * width;
        const uint32_t* whole = parts + pixels;
        for (int x = 0; x < width; ++x) {
            if (parts[x] != whole[x]) Grow(bounds, {static_cast<float>(x), static_cast<float>(y)});
        }
    }
    if (bounds.min.x > bounds.max.x) return std::nullopt;
    return PixelsOf({bounds.min, bounds.max + Vec2{1, 1}});
}

bool Renderer::DrawTriangles(SDL_Texture* texture, const int* indices, int count) {
    if (count <= 0) return true;
    // SDL looks at every vertex it is given, however few the indices use: it is given only those from the least to
    // the greatest that they use.
    const auto [least, most] = std::minmax_element(indices, indices + count);
    const int first = *least;
    rebased_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) rebased_[i] = indices[i] - first;
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(last_drawn_.vertices.data()) + first;
    return SDL_RenderGeometry(&sdl_, texture, vertices, *most - first + 1, rebased_.data(), count) == 0;
}

void Renderer::Resubmit(const Clip* within) {
    if (shedding_.PagesGone()) {
        // The pages the batches refer to are gone, and SDL may have handed their addresses to new textures.
        last_drawn_.batches.clear();
        sized_.Clear();
        return;
    }
    last_drawn_.EachBatch(within, kept_indices_,
                          [&](const Frame::Batch& batch, const Clip& clip, const int* indices, int count) {
                              SDL_RenderSetClipRect(&sdl_, AsSdl(clip));
                              if (!indices) {
                                  SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
                                  SDL_GetRenderDrawBlendMode(&sdl_, &blending);
                                  SDL_Color before{};
                                  SDL_GetRenderDrawColor(&sdl_, &before.r, &before.g, &before.b, &before.a);
                                  SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_NONE);
                                  for (int i = batch.first_fill; i < batch.first_fill + batch.fill_count; ++i) {
                                      const Frame::Fill& fill = last_drawn_.fills[i];
                                      if (within && Intersect(fill.rect, clip).w <= 0) continue;
                                      SDL_SetRenderDrawColor(&sdl_, fill.r, fill.g, fill.b, 255);
                                      SDL_RenderFillRect(&sdl_, AsSdl(fill.rect));
                                  }
                                  SDL_SetRenderDrawBlendMode(&sdl_, blending);
                                  SDL_SetRenderDrawColor(&sdl_, before.r, before.g, before.b, before.a);
                                  return true;
                              }
                              if (DrawTriangles(batch.texture, indices, count)) return true;
                              log::Error("Cannot draw: {}", SDL_GetError());
                              return false;
                          });
    SDL_RenderSetClipRect(&sdl_, nullptr);
}

bool Renderer::Screenshot(const Node& root, const std::filesystem::path& file, int width, int height) {
    SDL_Texture* target = SDL_CreateTexture(&sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        log::Error("Cannot take a picture of {}×{}: {}", width, height, SDL_GetError());
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(&sdl_);
    const Viewport view = view_;
    SDL_SetRenderTarget(&sdl_, target);
    SetOutputSize(width, height);
    invalid_ = true;
    Draw(root);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    bool saved =
        surface && SDL_RenderReadPixels(&sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (saved) saved = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) log::Error("Cannot write the picture {}: {}", file.string(), SDL_GetError());
    SDL_FreeSurface(surface);

    SDL_SetRenderTarget(&sdl_, previous);
    SDL_DestroyTexture(target);
    SetOutputSize(view.width, view.height);
    // What the output shows was drawn before the picture, and the last frame drawn is now the picture's.
    invalid_ = true;
    return saved;
}

}  // namespace engine
