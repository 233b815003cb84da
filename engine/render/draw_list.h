#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"

struct SDL_Texture;

namespace engine {

class SpriteAtlas;
class GlyphAtlas;

/// One corner of a triangle, laid out as SDL_Vertex: a position, a colour in bytes and a texture coordinate.
struct Vertex {
    Vec2 position;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    Vec2 uv;
};

/// Consecutive triangles of one texture.
struct DrawRun {
    SDL_Texture* texture = nullptr;
    int first_index = 0;
    int index_count = 0;
    int first_vertex = 0;
    int vertex_count = 0;
    /// Glyphs: each quad of the run is moved onto whole pixels, so that its texels meet the screen's one to one.
    bool snap = false;
    /// Quads of plain colour, each four corners in Quad's order: drawn in software as filled rectangles where they
    /// stand upright and opaque, which costs a fraction of blending them.
    bool plain = false;
};

/// What a visual drew last, in its node's space and on the screen. The renderer keeps it until the visual changes.
struct DrawCache {
    std::vector<Vertex> local;
    std::vector<Vertex> screen;
    std::vector<int> indices;
    std::vector<DrawRun> runs;

    /// What the screen vertices were made from.
    Affine transform;
    float alpha = -1;
    uint64_t view_stamp = 0;
    /// Which textures the vertices refer to (see SpriteShedding::Textures).
    uint64_t textures = 0;
    float density = 0;
    /// The node's scale on the screen, in pixels per unit, within which the copies of the pictures that were picked
    /// for it stay the right ones.
    float least_scale = 0;
    float most_scale = INFINITY;
    /// In pixels, around the screen vertices.
    Rect bounds;
    bool stale = true;
    /// The last frame that showed it.
    uint64_t shown_frame = 0;
    /// Whether its node has heard that it is on the screen, or that it is not.
    bool placed = false;

    /// A quad that the renderer draws from a copy of its picture at the size it is drawn at: the `index`th of the
    /// indices of the `run`th run, its corners as drawn, and the renderer's own record of the copy.
    struct SizedQuad {
        int run = 0;
        int index = 0;
        SDL_Texture* texture = nullptr;
        void* record = nullptr;
        Vertex corners[4];
    };
    /// The quads drawn from copies, as the screen vertices were last drawn while the renderer's copies stood as at
    /// `sized_epoch`; 0 before they were looked up.
    std::vector<SizedQuad> sized;
    uint64_t sized_epoch = 0;
};

/// Collects a visual's triangles in its node's space, with their textures already resolved.
class DrawList {
public:
    /// `scale` is how many pixels on the screen a unit of the node's space spans, along its longer axis; 0 when that
    /// is not known, which draws every picture from its full size.
    DrawList(DrawCache& cache, SpriteAtlas& sprites, GlyphAtlas& glyphs, float density, float scale = 0);

    /// A quad of the sprite over `area`, showing the part `uv` of it, given as shares from its lower left. A null or
    /// undecodable sprite gives a quad of plain colour. `span` is the size the whole picture would have at the quad's
    /// scale, in the node's units; by default the area's size over the uv's. Quads that cut one picture into parts
    /// drawn at different scales, as the slices of a frame are, give all the same span, so that all come from the
    /// same copy of it.
    void Quad(const Sprite* sprite, Rect area, Rect uv, Color color, std::optional<Vec2> span = std::nullopt);
    /// A convex polygon of the sprite as a fan around its first point; `uvs` are shares as for Quad, and so is `span`,
    /// by default from the extents of the points and of the uvs.
    void Fan(const Sprite* sprite, std::span<const Vec2> points, std::span<const Vec2> uvs, Color color,
             std::optional<Vec2> span = std::nullopt);
    /// A quad of a texture: `texels` in its normalised coordinates, from the top left.
    void TexturedQuad(SDL_Texture* texture, Rect area, Rect texels, Color color, bool snap);

    /// Pixels on the screen for one unit of the node's space, rounded to steps so that a tween of the scale does not
    /// raster a text anew on every frame.
    float Density() const { return density_; }
    GlyphAtlas& Glyphs() { return glyphs_; }

private:
    DrawRun& RunFor(SDL_Texture* texture, bool snap, bool plain = false);
    void Push(Vec2 position, Vec2 uv, Color color);

    DrawCache& cache_;
    SpriteAtlas& sprites_;
    GlyphAtlas& glyphs_;
    float density_;
    float scale_;
};

}  // namespace engine
