#include "engine/render/frame_walk.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/sized_copies.h"
#include "engine/render/visual.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/node.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

/// Parts of frames, of all walks, are told apart by these.
uint64_t next_part_id = 1;

/// Steps of a quarter octave: a scale tween rasters a text only a few times on its way.
constexpr float kDensitySteps = 4;
constexpr float kLeastScale = 1.0F / 8;
constexpr float kMostScale = 8;

/// How much a transform enlarges, rounded to a step; exactly 1 near 1.
float ScaleStep(const Affine& transform) {
    const float determinant =
        std::abs(transform.x_axis.x * transform.y_axis.y - transform.y_axis.x * transform.x_axis.y);
    const float scale = std::sqrt(determinant);
    if (std::abs(scale - 1) < 0.02F) return 1;
    if (!(scale > 0)) return kLeastScale;
    const float steps = std::round(std::log2(scale) * kDensitySteps) / kDensitySteps;
    return std::clamp(std::exp2(steps), kLeastScale, kMostScale);
}

bool Same(const Affine& a, const Affine& b) {
    return a.x_axis == b.x_axis && a.y_axis == b.y_axis && a.origin == b.origin;
}

bool SameRect(const int (&a)[4], const PixelClip& b) {
    return a[0] == b.x && a[1] == b.y && a[2] == b.w && a[3] == b.h;
}

int Size(const auto& list) {
    return static_cast<int>(list.size());
}

}  // namespace

FrameWalk::FrameWalk(SpriteAtlas& sprites, GlyphAtlas& glyphs, SizedCopies& sized, bool software)
    : sprites_(sprites), glyphs_(glyphs), sized_(sized), software_(software) {}

bool FrameWalk::Walk(const Node& root, const Setting& setting, Counts& counts) {
    setting_ = setting;
    const uint64_t changes = Node::CloseDrawChanges();
    const bool reuse = MayReuse(root);
    if (reuse && Unchanged(root, 1, setting.output)) {
        // Nothing in the tree changed since the last walk, and no node came on the screen or left it.
        counts.redrawn = counts.moved = counts.walked = counts.reused = 0;
        walked_.changes = changes;
        return false;
    }
    counts = {};
    counts_ = &counts;
    sending_.Clear();
    const uint64_t misses = sized_.Misses();
    const uint64_t root_part = next_part_id++;
    const PartBefore start;
    WalkPart(root, 1, setting.output, false, reuse ? &start : nullptr, root_part, start);
    walked_ = {.root = &root,
               .root_part = root_part,
               .textures = setting.textures,
               .view_stamp = setting.view_stamp,
               .sized_epoch = sized_.Epoch(),
               .changes = changes,
               .whole = sized_.Misses() != misses};
    std::swap(sending_, sent_);
    counts_ = nullptr;
    return true;
}

bool FrameWalk::MayReuse(const Node& root) const {
    // A picture drawn as it is for want of a copy makes the whole frame be drawn, which a part sent again would not
    // tell; and a dropped copy may have left a part with a texture that is gone.
    return !setting_.anew && !walked_.whole && walked_.root == &root && root.drawn_.parent == walked_.root_part &&
           walked_.textures == setting_.textures && walked_.view_stamp == setting_.view_stamp &&
           walked_.sized_epoch == sized_.Epoch();
}

bool FrameWalk::Unchanged(const Node& node, float alpha, const PixelClip& clip) const {
    const Node::DrawnPart& part = node.drawn_;
    return node.tree_stamp_ <= walked_.changes && part.alpha == alpha && SameRect(part.clip, clip);
}

void FrameWalk::TellVisibility() {
    const uint64_t frame = setting_.frame;
    for (const Handle<const Visual>& handle : shown_before_) {
        const Visual* visual = handle.Get();
        if (visual && visual->cache_.shown_frame != frame) {
            Lifecycle::Visibility(const_cast<Node&>(visual->GetNode()), false);
        }
    }
    for (const Handle<const Visual>& handle : appeared_) {
        if (const Visual* visual = handle.Get()) Lifecycle::Visibility(const_cast<Node&>(visual->GetNode()), true);
    }
    for (const Handle<const Visual>& handle : unseen_) {
        if (const Visual* visual = handle.Get()) Lifecycle::Visibility(const_cast<Node&>(visual->GetNode()), false);
    }
    appeared_.clear();
    unseen_.clear();
    std::swap(shown_, shown_before_);
    shown_.clear();
}

void FrameWalk::WalkPart(const Node& node, float alpha, const PixelClip& clip, bool moved, const PartBefore* before,
                         uint64_t parent, const PartBefore& parent_start) {
    Node::DrawnPart& part = node.drawn_;
    const PartBefore start{Size(sending_.vertices), Size(sending_.pieces), Size(sending_.fills), Size(shown_)};
    const Frame& last = sent_;
    if (!moved && before && Unchanged(node, alpha, clip) && before->vertex + part.vertex_count <= Size(last.vertices) &&
        before->piece + part.piece_count <= Size(last.pieces) && before->fill + part.fill_count <= Size(last.fills) &&
        before->shown + part.shown_count <= Size(shown_before_)) {
        Reuse(*before, node);
        ++counts_->reused;
    } else {
        const uint64_t was = part.id;
        part.id = next_part_id++;
        const int visuals = counts_->visuals;
        ++counts_->walked;
        WalkNode(node, alpha, clip, moved, before ? was : 0, before, start);
        part.alpha = alpha;
        part.clip[0] = clip.x;
        part.clip[1] = clip.y;
        part.clip[2] = clip.w;
        part.clip[3] = clip.h;
        part.vertex_count = Size(sending_.vertices) - start.vertex;
        part.piece_count = Size(sending_.pieces) - start.piece;
        part.fill_count = Size(sending_.fills) - start.fill;
        part.shown_count = Size(shown_) - start.shown;
        part.visuals = counts_->visuals - visuals;
    }
    part.parent = parent;
    part.vertex = start.vertex - parent_start.vertex;
    part.piece = start.piece - parent_start.piece;
    part.fill = start.fill - parent_start.fill;
    part.shown = start.shown - parent_start.shown;
}

void FrameWalk::WalkNode(const Node& node, float alpha, const PixelClip& clip, bool moved, uint64_t part_before,
                         const PartBefore* before, const PartBefore& start) {
    if (!node.ActiveInHierarchy()) return;
    bool masks = false;
    for (const auto& component : node.Components()) {
        const Component& each = *component;
        const std::type_info& type = typeid(each);
        if (type == typeid(GroupAlpha) && component->Enabled()) {
            alpha *= static_cast<const GroupAlpha&>(*component).Alpha();
        } else if (type == typeid(RectMask) && component->Enabled()) {
            masks = true;
        }
    }
    if (alpha <= 0) return;
    for (const auto& component : node.Components()) {
        const Visual* visual = component->AsVisual();
        if (visual && visual->ActiveAndEnabled()) Emit(*visual, node, alpha, clip);
    }
    if (node.ChildCount() == 0) return;
    PixelClip inner = clip;
    if (masks) {
        const Rect bounds = node.WorldBounds();
        const Viewport& view = setting_.view;
        inner = Intersect(
            clip, PixelsOf({view.ToPixels({bounds.min.x, bounds.max.y}), view.ToPixels({bounds.max.x, bounds.min.y})}));
        if (inner.w <= 0 || inner.h <= 0) return;
    }
    // What the node itself changed moves all below it.
    const bool below_moved = moved || node.own_stamp_ > walked_.changes;
    const uint64_t part = node.drawn_.id;
    for (const auto& child : node.Children()) {
        const Node::DrawnPart& was = child->drawn_;
        PartBefore child_before;
        const bool known = before && part_before != 0 && was.parent == part_before;
        if (known) {
            child_before = {before->vertex + was.vertex, before->piece + was.piece, before->fill + was.fill,
                            before->shown + was.shown};
        }
        WalkPart(*child, alpha, inner, below_moved, known ? &child_before : nullptr, part, start);
    }
}

void FrameWalk::Reuse(const PartBefore& before, const Node& node) {
    const Node::DrawnPart& part = node.drawn_;
    const Frame& last = sent_;
    const int vertex_shift = Size(sending_.vertices) - before.vertex;
    const int fill_shift = Size(sending_.fills) - before.fill;
    sending_.vertices.insert(sending_.vertices.end(), last.vertices.begin() + before.vertex,
                             last.vertices.begin() + before.vertex + part.vertex_count);
    sending_.fills.insert(sending_.fills.end(), last.fills.begin() + before.fill,
                          last.fills.begin() + before.fill + part.fill_count);
    for (int i = before.piece; i < before.piece + part.piece_count; ++i) {
        const Frame::Piece& piece = last.pieces[i];
        if (piece.fill) {
            AddFills(piece.clip, piece.first + fill_shift, piece.count);
            continue;
        }
        const int first = Size(sending_.indices);
        for (int index = piece.first; index < piece.first + piece.count; ++index) {
            sending_.indices.push_back(last.indices[index] + vertex_shift);
        }
        AddTriangles(piece.texture, piece.clip, first, piece.count, piece.sized_copy);
        // Copies that this frame draws from stay.
        if (piece.sized_copy) SizedCopies::Use(piece.sized_copy, setting_.frame);
    }
    for (int i = before.shown; i < before.shown + part.shown_count; ++i) {
        const Handle<const Visual>& handle = shown_before_[i];
        if (const Visual* visual = handle.Get()) visual->cache_.shown_frame = setting_.frame;
        shown_.push_back(handle);
    }
    counts_->visuals += part.visuals;
}

void FrameWalk::Emit(const Visual& visual, const Node& node, float alpha, const PixelClip& clip) {
    DrawCache& cache = visual.cache_;
    const Affine& to_world = node.ToWorld();
    const Viewport& view = setting_.view;
    ++counts_->visuals;
    if (cache.textures != setting_.textures) cache.stale = true;
    const float density = visual.DependsOnDensity() ? view.scale * ScaleStep(to_world) : view.scale;
    if (visual.DependsOnDensity() && cache.density != density) cache.stale = true;
    // A scale outside the range is better served by another copy of a picture.
    const float scale = view.scale * std::max(to_world.x_axis.Length(), to_world.y_axis.Length());
    if (scale < cache.least_scale || scale > cache.most_scale) cache.stale = true;

    if (cache.stale) {
        // Nothing is laid out for a node that is off the screen.
        const Rect bounds = node.WorldBounds();
        if (!Overlaps({view.ToPixels({bounds.min.x, bounds.max.y}), view.ToPixels({bounds.max.x, bounds.min.y})},
                      clip)) {
            Unseen(visual);
            return;
        }
        cache.local.clear();
        cache.indices.clear();
        cache.runs.clear();
        cache.least_scale = 0;
        cache.most_scale = INFINITY;
        DrawList list(cache, sprites_, glyphs_, density, scale);
        // The node's path is spelled out only when it is logged: building it for every visual drawn cost a busy
        // field more than its drawing.
        try {
            visual.Draw(list);
        } catch (const std::exception& error) {
            log::Error("Drawing {}: {}", node.Path(), error.what());
        }
        cache.stale = false;
        cache.textures = setting_.textures;
        cache.density = density;
        cache.view_stamp = 0;
        ++counts_->redrawn;
    }
    if (cache.local.empty()) return;
    if (cache.view_stamp != setting_.view_stamp || cache.alpha != alpha || !Same(cache.transform, to_world)) {
        Transform(cache, to_world, alpha);
        ++counts_->moved;
    }
    if (!Overlaps(cache.bounds, clip)) {
        Unseen(visual);
        return;
    }
    if (cache.shown_frame + 1 != setting_.frame) appeared_.emplace_back(&visual);
    cache.shown_frame = setting_.frame;
    cache.placed = true;
    shown_.emplace_back(&visual);

    const int base = Size(sending_.vertices);
    sending_.vertices.insert(sending_.vertices.end(), cache.screen.begin(), cache.screen.end());
    // The quads drawn from copies are looked up once for the screen vertices, while the copies stay.
    const bool remembered = cache.sized_epoch == sized_.Epoch();
    if (!remembered) cache.sized.clear();
    const uint64_t misses = sized_.Misses();
    size_t looked_up = 0;
    for (int index = 0; index < Size(cache.runs); ++index) {
        const DrawRun& run = cache.runs[index];
        if (run.plain && software_) {
            EmitPlain(cache, run, base, clip);
        } else if (software_ && run.texture) {
            EmitSized(cache, index, base, clip, looked_up);
        } else {
            EmitTriangles(run.texture, cache, run.first_index, run.index_count, base, clip);
        }
    }
    if (!remembered) cache.sized_epoch = sized_.Misses() == misses ? sized_.Epoch() : 0;
}

void FrameWalk::Unseen(const Visual& visual) {
    // One that left the screen has heard so from the frames that showed it.
    if (!std::exchange(visual.cache_.placed, true)) unseen_.emplace_back(&visual);
}

void FrameWalk::EmitTriangles(SDL_Texture* texture, const DrawCache& cache, int first_index, int count, int base,
                              const PixelClip& clip, void* sized_copy) {
    if (count <= 0) return;
    const int first = Size(sending_.indices);
    for (int i = first_index; i < first_index + count; ++i) sending_.indices.push_back(cache.indices[i] + base);
    AddTriangles(texture, clip, first, count, sized_copy);
}

void FrameWalk::AddTriangles(SDL_Texture* texture, const PixelClip& clip, int first, int count, void* sized_copy) {
    sending_.JoinTriangles(texture, clip, first, count);
    sending_.pieces.push_back({texture, clip, first, count, false, sized_copy});
}

void FrameWalk::AddFills(const PixelClip& clip, int first, int count) {
    sending_.JoinFills(clip, first, count);
    sending_.pieces.push_back({nullptr, clip, first, count, true, nullptr});
}

void FrameWalk::EmitPlain(const DrawCache& cache, const DrawRun& run, int base, const PixelClip& clip) {
    // Blending an opaque colour costs the software renderer thirty times what filling with it does, and a page's
    // backdrop covers the whole screen.
    for (int quad = 0; quad < run.vertex_count / 4; ++quad) {
        const int first = run.first_vertex + 4 * quad;
        const Vertex* corners = &cache.screen[first];
        bool fills = corners[0].position.y == corners[1].position.y && corners[1].position.x == corners[2].position.x &&
                     corners[2].position.y == corners[3].position.y && corners[3].position.x == corners[0].position.x;
        for (int i = 0; i < 4 && fills; ++i) {
            fills = corners[i].a == 255 && corners[i].r == corners[0].r && corners[i].g == corners[0].g &&
                    corners[i].b == corners[0].b;
        }
        if (!fills) {
            EmitTriangles(run.texture, cache, run.first_index + 6 * quad, 6, base, clip);
            continue;
        }
        const auto left = static_cast<int>(std::min(corners[0].position.x, corners[2].position.x));
        const auto top = static_cast<int>(std::min(corners[0].position.y, corners[2].position.y));
        const auto right = static_cast<int>(std::max(corners[0].position.x, corners[2].position.x));
        const auto bottom = static_cast<int>(std::max(corners[0].position.y, corners[2].position.y));
        if (right <= left || bottom <= top) continue;
        sending_.fills.push_back({{left, top, right - left, bottom - top}, corners[0].r, corners[0].g, corners[0].b});
        AddFills(clip, Size(sending_.fills) - 1, 1);
    }
}

void FrameWalk::Transform(DrawCache& cache, const Affine& to_world, float alpha) {
    const Viewport& view = setting_.view;
    cache.transform = to_world;
    cache.alpha = alpha;
    cache.view_stamp = setting_.view_stamp;
    cache.sized_epoch = 0;
    const Affine to_pixels =
        Affine{{view.scale, 0}, {0, -view.scale}, {view.offset.x, view.offset.y + kDesignSize.y * view.scale}} *
        to_world;
    cache.screen.resize(cache.local.size());
    Rect bounds = kNoBounds;
    for (size_t i = 0; i < cache.local.size(); ++i) {
        Vertex vertex = cache.local[i];
        vertex.position = to_pixels.Apply(vertex.position);
        if (alpha < 1) vertex.a = static_cast<uint8_t>(std::lround(vertex.a * alpha));
        cache.screen[i] = vertex;
    }
    // Glyphs keep their texels on whole pixels, as long as nothing turns them.
    if (to_pixels.x_axis.y == 0 && to_pixels.y_axis.x == 0) {
        for (const DrawRun& run : cache.runs) {
            if (run.snap) {
                for (int i = run.first_vertex; i + 3 < run.first_vertex + run.vertex_count; i += 4) {
                    const Vec2 corner = cache.screen[i + 3].position;
                    const Vec2 shift = Vec2{std::round(corner.x), std::round(corner.y)} - corner;
                    for (int j = i; j < i + 4; ++j) cache.screen[j].position += shift;
                }
            } else if (software_) {
                // The software renderer copies an upright quad as a rectangle whose corner and size it cuts to
                // whole pixels each on its own, which opens a gap of a pixel between quads that meet, such as the
                // slices of a frame. Corners on whole pixels meet exactly; and a picture whose size then matches
                // its copy's is copied without scaling.
                for (int i = run.first_vertex; i < run.first_vertex + run.vertex_count; ++i) {
                    Vec2& corner = cache.screen[i].position;
                    corner = {std::round(corner.x), std::round(corner.y)};
                }
            }
        }
    }
    for (const Vertex& vertex : cache.screen) Grow(bounds, vertex.position);
    cache.bounds = bounds;
}

void FrameWalk::EmitSized(DrawCache& cache, int run_index, int base, const PixelClip& clip, size_t& looked_up) {
    const DrawRun& run = cache.runs[run_index];
    const int* indices = cache.indices.data() + run.first_index;
    // What lies between the quads drawn from copies keeps its texture and its order.
    int start = 0;
    const auto emit_copy = [&](const DrawCache::SizedQuad& quad) {
        EmitTriangles(run.texture, cache, run.first_index + start, quad.index - start, base, clip);
        EmitTriangles(quad.texture, cache, run.first_index + quad.index, 6, base, clip, quad.record);
        start = quad.index + 6;
    };
    if (cache.sized_epoch == sized_.Epoch()) {
        for (; looked_up < cache.sized.size() && cache.sized[looked_up].run == run_index; ++looked_up) {
            const DrawCache::SizedQuad& quad = cache.sized[looked_up];
            SizedCopies::Use(quad.record, setting_.frame);
            std::copy(std::begin(quad.corners), std::end(quad.corners), &sending_.vertices[base + indices[quad.index]]);
            emit_copy(quad);
        }
    } else {
        int width = 0;
        int height = 0;
        const bool known = SDL_QueryTexture(run.texture, nullptr, nullptr, &width, &height) == 0;
        // A copy is cut to the output, whatever part of it shows the design screen.
        const PixelClip output{0, 0, setting_.view.width, setting_.view.height};
        for (int i = 0; i + 2 < run.index_count && known;) {
            if (!OwnQuad(indices, run.index_count, i)) {
                i += 3;
                continue;
            }
            Vertex* corners = &sending_.vertices[base + indices[i]];
            DrawCache::SizedQuad quad{.run = run_index, .index = i};
            quad.texture = sized_.Find(run.texture, width, height, corners, output, setting_.frame, quad.record);
            if (quad.texture) {
                std::copy(corners, corners + 4, std::begin(quad.corners));
                cache.sized.push_back(quad);
                emit_copy(quad);
            }
            i += 6;
        }
    }
    EmitTriangles(run.texture, cache, run.first_index + start, run.index_count - start, base, clip);
}

}  // namespace engine
