#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/render/visual.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/node.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

static_assert(sizeof(Renderer::Clip) == sizeof(SDL_Rect));

uint64_t next_renderer_id = 1;
/// Parts of frames, of all renderers, are told apart by these.
uint64_t next_part_id = 1;

/// Steps of a quarter octave: a scale tween rasters a text only a few times on its way.
constexpr float kDensitySteps = 4;
constexpr float kLeastScale = 1.0F / 8;
constexpr float kMostScale = 8;
/// A change over more of the screen than this redraws all of it.
constexpr double kMostDamagedShare = 0.5;
/// Two changed rectangles are drawn as one when that draws no more than this many pixels besides theirs: about what
/// one more rectangle costs to fill, clip and present.
constexpr int64_t kJoinedWaste = 64 * 64;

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

Renderer::Clip PixelRect(const Rect& rect) {
    const int left = static_cast<int>(std::floor(rect.min.x));
    const int top = static_cast<int>(std::floor(rect.min.y));
    const int right = static_cast<int>(std::ceil(rect.max.x));
    const int bottom = static_cast<int>(std::ceil(rect.max.y));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

Renderer::Clip Intersect(const Renderer::Clip& a, const Renderer::Clip& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool Overlaps(const Rect& bounds, const Renderer::Clip& clip) {
    return bounds.max.x > static_cast<float>(clip.x) && bounds.min.x < static_cast<float>(clip.x + clip.w) &&
           bounds.max.y > static_cast<float>(clip.y) && bounds.min.y < static_cast<float>(clip.y + clip.h);
}

bool Same(const Affine& a, const Affine& b) {
    return a.x_axis == b.x_axis && a.y_axis == b.y_axis && a.origin == b.origin;
}

bool SameRect(const Renderer::Clip& a, const Renderer::Clip& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameRect(const int (&a)[4], const Renderer::Clip& b) {
    return a[0] == b.x && a[1] == b.y && a[2] == b.w && a[3] == b.h;
}

int Size(const auto& list) {
    return static_cast<int>(list.size());
}

/// A fill smaller than this is not looked at as a cover of what lies under it: few are, and each costs a look at
/// every piece before it.
constexpr int64_t kLeastCover = 64 * 64;

/// Bounds that hold nothing yet: the first point Grow takes is all of them.
constexpr Rect kNoBounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};

void Grow(Rect& bounds, Vec2 point) {
    bounds.min = {std::min(bounds.min.x, point.x), std::min(bounds.min.y, point.y)};
    bounds.max = {std::max(bounds.max.x, point.x), std::max(bounds.max.y, point.y)};
}

/// The pixels that a piece within `bounds` may change: a pixel beyond, for the filtering of a picture's edge.
Renderer::Clip Reach(const Rect& bounds) {
    return PixelRect({bounds.min - Vec2{1, 1}, bounds.max + Vec2{1, 1}});
}

bool SameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.uv == b.uv && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

int64_t Area(const Renderer::Clip& rect) {
    return static_cast<int64_t>(rect.w) * rect.h;
}

Renderer::Clip Union(const Renderer::Clip& a, const Renderer::Clip& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

/// The pixels that joining two rectangles draws besides theirs.
int64_t Waste(const Renderer::Clip& a, const Renderer::Clip& b) {
    return Area(Union(a, b)) - Area(a) - Area(b);
}

/// Adds `rect` to a frame's damage. It joins a rectangle that it overlaps or lies beside, where the pixels between
/// cost less than drawing a rectangle more; changes that lie apart, such as the top bar's counters and a glowing slot
/// in the middle of a page, stay apart, up to Renderer::kMostDamageRects.
void AddDamage(std::vector<Renderer::Clip>& rects, Renderer::Clip rect) {
    if (rect.w <= 0 || rect.h <= 0) return;
    for (size_t i = 0; i < rects.size();) {
        if (Waste(rects[i], rect) <= kJoinedWaste) {
            rect = Union(rects[i], rect);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(rect);
    while (rects.size() > Renderer::kMostDamageRects) {
        size_t best_a = 0;
        size_t best_b = 1;
        for (size_t a = 0; a < rects.size(); ++a) {
            for (size_t b = a + 1; b < rects.size(); ++b) {
                if (Waste(rects[a], rects[b]) < Waste(rects[best_a], rects[best_b])) {
                    best_a = a;
                    best_b = b;
                }
            }
        }
        rects[best_a] = Union(rects[best_a], rects[best_b]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_b));
    }
}

SDL_Color Opaque(const Color& color) {
    return {static_cast<uint8_t>(std::lround(color.r * 255)), static_cast<uint8_t>(std::lround(color.g * 255)),
            static_cast<uint8_t>(std::lround(color.b * 255)), 255};
}

}  // namespace

Viewport Viewport::Fit(int width, int height) {
    Viewport view;
    view.width = width;
    view.height = height;
    view.scale = std::max(
        1e-3F, std::min(static_cast<float>(width) / kDesignSize.x, static_cast<float>(height) / kDesignSize.y));
    view.offset = (Vec2{static_cast<float>(width), static_cast<float>(height)} - kDesignSize * view.scale) / 2;
    return view;
}

Renderer::Renderer(SDL_Renderer& renderer, size_t kept_sprite_bytes)
    : sdl_(renderer), id_(next_renderer_id++), sprites_(renderer, kept_sprite_bytes), glyphs_(renderer) {
    SDL_RendererInfo info{};
    round_corners_ = SDL_GetRendererInfo(&sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&sdl_, &width, &height);
    SetOutputSize(width, height);
}

Renderer::~Renderer() {
    DropSizedCopies();
    DropSnapshots(true);
}

void Renderer::SetOutputSize(int width, int height) {
    if (width == view_.width && height == view_.height) return;
    view_ = Viewport::Fit(width, height);
    invalid_ = true;
    ++view_stamp_;
}

void Renderer::Draw(const Node& root) {
    // After a Clear made elsewhere nothing is packed yet: the atlas learns what this screen needs from the frame after
    // this one, which packs it.
    if (sprites_.Generation() == sprites_generation_ && sprites_.Crowded()) {
        log::Info("The sprites' pages outgrew {} MB: letting go of those the screen does not draw from",
                  sprites_.TextureBytes() >> 20);
        std::vector<SDL_Texture*> shown;
        // What lies under a cover is drawn from its pages too, once it comes out.
        for (const Batch& batch : last_walk_.batches) shown.push_back(batch.texture);
        // A picture drawn from a copy at its drawn size is drawn from its page too, whenever the copy is made anew.
        for (const auto& [key, entry] : sized_) {
            if (entry.used_frame >= last_drawn_frame_) shown.push_back(key.texture);
        }
        sprites_.Shed(shown);
    }
    if (sprites_.Generation() != sprites_generation_) {
        // Every cached quad may refer to the old pages, and a new page may lie where an old one was.
        sprites_generation_ = sprites_.Generation();
        DropSizedCopies();
        id_ = next_renderer_id++;
        invalid_ = true;
    }
    const Clip screen = PixelRect({view_.ToPixels({0, kDesignSize.y}), view_.ToPixels({kDesignSize.x, 0})});
    const Clip output = Intersect(screen, {0, 0, view_.width, view_.height});
    const uint64_t changes = Node::CloseDrawChanges();
    const bool reuse = MayReuse(root);
    if (reuse && Unchanged(root, 1, output)) {
        // Nothing in the tree changed since the last walk: this frame is that one, left on the output as it stands,
        // and no node came on the screen or left it.
        stats_.drawn = false;
        stats_.redrawn = stats_.moved = stats_.walked = stats_.reused = 0;
        stats_.damage.clear();
        walked_.changes = changes;
        return;
    }
    // The damage's list keeps its room from frame to frame.
    std::vector<Clip> damage = std::move(stats_.damage);
    damage.clear();
    stats_ = {};
    stats_.damage = std::move(damage);
    sent_.Clear();
    draw_whole_ = false;

    const uint64_t root_part = next_part_id++;
    const PartBefore start;
    Walk(root, 1, output, false, reuse ? &start : nullptr, root_part, start);
    walked_ = {.root = &root,
               .root_part = root_part,
               .renderer = id_,
               .view_stamp = view_stamp_,
               .sized_epoch = sized_epoch_,
               .changes = changes,
               .whole = draw_whole_};
    LeaveOutCovered();
    stats_.batches = static_cast<int>(drawn_.batches.size());
    stats_.vertices = static_cast<int>(drawn_.vertices.size());
    // A screen where nothing moves costs its walk alone: the output keeps the frame it has.
    stats_.drawn = invalid_ || !(drawn_ == last_drawn_);
    const bool partial = stats_.drawn && !invalid_ && !draw_whole_ && Damage(stats_.damage);
    // A frame not drawn is the last one drawn.
    std::swap(drawn_, last_drawn_);
    std::swap(sent_, last_walk_);
    last_drawn_frame_ = frame_;
    if (stats_.drawn) {
        partial_ = partial;
        const SDL_Color back = Opaque(background_);
        SDL_SetRenderDrawColor(&sdl_, back.r, back.g, back.b, back.a);
        SDL_RenderSetClipRect(&sdl_, nullptr);
        // A snapshot's drawing names textures, which are good only while the pages and copies they lie on stay.
        const bool textures_stayed = snapshot_renderer_ == id_ && snapshot_epoch_ == sized_epoch_;
        DropSnapshots(!textures_stayed || snapshot_view_ != view_stamp_);
        snapshot_renderer_ = id_;
        snapshot_epoch_ = sized_epoch_;
        snapshot_view_ = view_stamp_;
        if (partial) {
            SDL_BlendMode blending = SDL_BLENDMODE_NONE;
            SDL_GetRenderDrawBlendMode(&sdl_, &blending);
            for (const Clip& rect : stats_.damage) {
                const uint64_t hash = DescribeDrawing(rect);
                if (CopySnapshot(rect, hash)) {
                    ++stats_.copied;
                    continue;
                }
                SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(&sdl_, back.r, back.g, back.b, back.a);
                SDL_RenderFillRect(&sdl_, reinterpret_cast<const SDL_Rect*>(&rect));
                SDL_SetRenderDrawBlendMode(&sdl_, blending);
                Resubmit(&rect);
                KeepSnapshot(rect, hash);
            }
        } else {
            SDL_RenderClear(&sdl_);
            stats_.damage.assign(1, {0, 0, view_.width, view_.height});
            Resubmit();
        }
        invalid_ = false;
    }
    TellVisibility();
    ++frame_;
}

bool Renderer::MayReuse(const Node& root) const {
    // A picture drawn as it is for want of a copy makes the whole frame be drawn, which a part sent again would not
    // tell; and a dropped copy may have left a part with a texture that is gone.
    return !invalid_ && !walked_.whole && walked_.root == &root && root.drawn_.parent == walked_.root_part &&
           walked_.renderer == id_ && walked_.view_stamp == view_stamp_ && walked_.sized_epoch == sized_epoch_;
}

bool Renderer::Unchanged(const Node& node, float alpha, const Clip& clip) const {
    const Node::DrawnPart& part = node.drawn_;
    return node.tree_stamp_ <= walked_.changes && part.alpha == alpha && SameRect(part.clip, clip);
}

bool Renderer::Damage(std::vector<Clip>& rects) const {
    rects.clear();
    // Only a software renderer keeps its picture from frame to frame; a window's back buffer is lost once shown.
    if (!round_corners_) return false;
    const Frame& last = last_drawn_;
    const Clip output{0, 0, view_.width, view_.height};
    // Batches laid out alike may differ in their textures, as where a picture that changed size is drawn from
    // another copy.
    const auto laid_out_alike = [](const Batch& a, const Batch& b) {
        return SameRect(a.clip, b.clip) && a.first_index == b.first_index && a.index_count == b.index_count &&
               a.first_fill == b.first_fill && a.fill_count == b.fill_count && !a.texture == !b.texture;
    };
    if (drawn_.vertices.size() != last.vertices.size() || drawn_.fills.size() != last.fills.size() ||
        drawn_.indices != last.indices || !std::ranges::equal(drawn_.batches, last.batches, laid_out_alike)) {
        SplicedDamage(last, drawn_, output, rects);
        return WithinDamagedShare(rects);
    }
    const auto changed = [&](int index) { return !SameVertex(drawn_.vertices[index], last.vertices[index]); };
    // A triangle that changed in any corner, or its texture, is drawn where it was and where it is.
    for (size_t b = 0; b < drawn_.batches.size(); ++b) {
        const Batch& batch = drawn_.batches[b];
        const bool retextured = batch.texture != last.batches[b].texture;
        for (int i = batch.first_index; i + 2 < batch.first_index + batch.index_count; i += 3) {
            const int* corners = &drawn_.indices[i];
            if (!retextured && !changed(corners[0]) && !changed(corners[1]) && !changed(corners[2])) continue;
            Rect bounds = kNoBounds;
            for (int corner = 0; corner < 3; ++corner) {
                for (const Vec2 point :
                     {drawn_.vertices[corners[corner]].position, last.vertices[corners[corner]].position}) {
                    Grow(bounds, point);
                }
            }
            AddDamage(rects, Intersect(Reach(bounds), output));
        }
    }
    for (size_t i = 0; i < drawn_.fills.size(); ++i) {
        if (drawn_.fills[i] == last.fills[i]) continue;
        AddDamage(rects, Intersect(drawn_.fills[i].rect, output));
        AddDamage(rects, Intersect(last.fills[i].rect, output));
    }
    return WithinDamagedShare(rects);
}

bool Renderer::WithinDamagedShare(std::vector<Clip>& rects) const {
    if (rects.empty()) return false;
    // Most of the screen is as well drawn whole.
    int64_t area = 0;
    for (const Clip& rect : rects) area += Area(rect);
    if (static_cast<double>(area) > kMostDamagedShare * view_.width * view_.height) {
        rects.clear();
        return false;
    }
    return true;
}

void Renderer::SplicedDamage(const Frame& before, const Frame& now, const Clip& output, std::vector<Clip>& rects) {
    // Each frame as what it draws in order: triangles and filled rectangles, each with its texture and clip.
    struct Piece {
        const Batch* batch;
        /// The first of a triangle's indices, or a fill's place.
        int at;
    };
    const auto pieces = [](const Frame& frame) {
        std::vector<Piece> list;
        for (const Batch& batch : frame.batches) {
            for (int i = 0; i + 2 < batch.index_count; i += 3) list.push_back({&batch, batch.first_index + i});
            for (int i = 0; i < batch.fill_count; ++i) list.push_back({&batch, batch.first_fill + i});
        }
        return list;
    };
    const std::vector<Piece> old_pieces = pieces(before);
    const std::vector<Piece> new_pieces = pieces(now);
    const auto same = [&](const Piece& a, const Piece& b) {
        if (a.batch->texture != b.batch->texture || !SameRect(a.batch->clip, b.batch->clip) ||
            (a.batch->fill_count > 0) != (b.batch->fill_count > 0)) {
            return false;
        }
        if (a.batch->fill_count > 0) return before.fills[a.at] == now.fills[b.at];
        for (int corner = 0; corner < 3; ++corner) {
            const Vertex& x = before.vertices[before.indices[a.at + corner]];
            const Vertex& y = now.vertices[now.indices[b.at + corner]];
            if (!SameVertex(x, y)) return false;
        }
        return true;
    };
    // What both frames begin and end with draws the same pixels in each; a pixel that none of the pieces between
    // covers, in either frame, shows the same.
    size_t head = 0;
    while (head < old_pieces.size() && head < new_pieces.size() && same(old_pieces[head], new_pieces[head])) ++head;
    size_t tail = 0;
    while (tail < old_pieces.size() - head && tail < new_pieces.size() - head &&
           same(old_pieces[old_pieces.size() - 1 - tail], new_pieces[new_pieces.size() - 1 - tail])) {
        ++tail;
    }
    const auto cover = [&](const Frame& frame, const Piece& piece) {
        Clip rect;
        if (piece.batch->fill_count > 0) {
            rect = frame.fills[piece.at].rect;
        } else {
            Rect bounds = kNoBounds;
            for (int corner = 0; corner < 3; ++corner) {
                const Vec2 point = frame.vertices[frame.indices[piece.at + corner]].position;
                Grow(bounds, point);
            }
            rect = Reach(bounds);
        }
        AddDamage(rects, Intersect(Intersect(rect, piece.batch->clip), output));
    };
    for (size_t i = head; i < old_pieces.size() - tail; ++i) cover(before, old_pieces[i]);
    for (size_t i = head; i < new_pieces.size() - tail; ++i) cover(now, new_pieces[i]);
}

bool Renderer::Frame::operator==(const Frame& other) const {
    static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + 4, "vertices are compared as bytes");
    // An empty list may have no storage at all, which memcmp must not be given.
    return vertices.size() == other.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) == 0) &&
           indices == other.indices && batches == other.batches && fills == other.fills;
}

void Renderer::Frame::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    fills.clear();
    pieces.clear();
}

void Renderer::TellVisibility() {
    // After drawing, since a hook may change the tree.
    for (const Handle<const Visual>& handle : shown_before_) {
        const Visual* visual = handle.Get();
        if (visual && visual->cache_.shown_frame != frame_) {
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

void Renderer::Walk(const Node& node, float alpha, const Clip& clip, bool moved, const PartBefore* before,
                    uint64_t parent, const PartBefore& parent_start) {
    Node::DrawnPart& part = node.drawn_;
    const PartBefore start{Size(sent_.vertices), Size(sent_.pieces), Size(sent_.fills), Size(shown_)};
    const Frame& last = last_walk_;
    if (!moved && before && Unchanged(node, alpha, clip) && before->vertex + part.vertex_count <= Size(last.vertices) &&
        before->piece + part.piece_count <= Size(last.pieces) && before->fill + part.fill_count <= Size(last.fills) &&
        before->shown + part.shown_count <= Size(shown_before_)) {
        Reuse(*before, node);
        ++stats_.reused;
    } else {
        const uint64_t was = part.id;
        part.id = next_part_id++;
        const int visuals = stats_.visuals;
        ++stats_.walked;
        WalkNode(node, alpha, clip, moved, before ? was : 0, before, start);
        part.alpha = alpha;
        part.clip[0] = clip.x;
        part.clip[1] = clip.y;
        part.clip[2] = clip.w;
        part.clip[3] = clip.h;
        part.vertex_count = Size(sent_.vertices) - start.vertex;
        part.piece_count = Size(sent_.pieces) - start.piece;
        part.fill_count = Size(sent_.fills) - start.fill;
        part.shown_count = Size(shown_) - start.shown;
        part.visuals = stats_.visuals - visuals;
    }
    part.parent = parent;
    part.vertex = start.vertex - parent_start.vertex;
    part.piece = start.piece - parent_start.piece;
    part.fill = start.fill - parent_start.fill;
    part.shown = start.shown - parent_start.shown;
}

void Renderer::WalkNode(const Node& node, float alpha, const Clip& clip, bool moved, uint64_t part_before,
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
    Clip inner = clip;
    if (masks) {
        const Rect bounds = node.WorldBounds();
        inner = Intersect(clip, PixelRect({view_.ToPixels({bounds.min.x, bounds.max.y}),
                                           view_.ToPixels({bounds.max.x, bounds.min.y})}));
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
        Walk(*child, alpha, inner, below_moved, known ? &child_before : nullptr, part, start);
    }
}

void Renderer::Reuse(const PartBefore& before, const Node& node) {
    const Node::DrawnPart& part = node.drawn_;
    const Frame& last = last_walk_;
    const int vertex_shift = Size(sent_.vertices) - before.vertex;
    const int fill_shift = Size(sent_.fills) - before.fill;
    sent_.vertices.insert(sent_.vertices.end(), last.vertices.begin() + before.vertex,
                          last.vertices.begin() + before.vertex + part.vertex_count);
    sent_.fills.insert(sent_.fills.end(), last.fills.begin() + before.fill,
                       last.fills.begin() + before.fill + part.fill_count);
    for (int i = before.piece; i < before.piece + part.piece_count; ++i) {
        const Frame::Piece& piece = last.pieces[i];
        if (piece.fill) {
            AddFills(piece.clip, piece.first + fill_shift, piece.count);
            continue;
        }
        const int first = Size(sent_.indices);
        for (int index = piece.first; index < piece.first + piece.count; ++index) {
            sent_.indices.push_back(last.indices[index] + vertex_shift);
        }
        AddTriangles(piece.texture, piece.clip, first, piece.count, piece.sized_copy);
        // Copies that this frame draws from stay.
        if (piece.sized_copy) static_cast<SizedCopyEntry*>(piece.sized_copy)->used_frame = frame_;
    }
    for (int i = before.shown; i < before.shown + part.shown_count; ++i) {
        const Handle<const Visual>& handle = shown_before_[i];
        if (const Visual* visual = handle.Get()) visual->cache_.shown_frame = frame_;
        shown_.push_back(handle);
    }
    stats_.visuals += part.visuals;
}

void Renderer::Emit(const Visual& visual, const Node& node, float alpha, const Clip& clip) {
    DrawCache& cache = visual.cache_;
    const Affine& to_world = node.ToWorld();
    ++stats_.visuals;
    if (cache.renderer != id_) cache.stale = true;
    const float density = visual.DependsOnDensity() ? view_.scale * ScaleStep(to_world) : view_.scale;
    if (visual.DependsOnDensity() && cache.density != density) cache.stale = true;
    // A scale outside the range is better served by another copy of a picture.
    const float scale = view_.scale * std::max(to_world.x_axis.Length(), to_world.y_axis.Length());
    if (scale < cache.least_scale || scale > cache.most_scale) cache.stale = true;

    if (cache.stale) {
        // Nothing is laid out for a node that is off the screen.
        const Rect bounds = node.WorldBounds();
        if (!Overlaps({view_.ToPixels({bounds.min.x, bounds.max.y}), view_.ToPixels({bounds.max.x, bounds.min.y})},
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
        cache.renderer = id_;
        cache.density = density;
        cache.view_stamp = 0;
        ++stats_.redrawn;
    }
    if (cache.local.empty()) return;
    if (cache.view_stamp != view_stamp_ || cache.alpha != alpha || !Same(cache.transform, to_world)) {
        Transform(cache, to_world, alpha);
        ++stats_.moved;
    }
    if (!Overlaps(cache.bounds, clip)) {
        Unseen(visual);
        return;
    }
    if (cache.shown_frame + 1 != frame_) appeared_.emplace_back(&visual);
    cache.shown_frame = frame_;
    cache.placed = true;
    shown_.emplace_back(&visual);

    const int base = static_cast<int>(sent_.vertices.size());
    sent_.vertices.insert(sent_.vertices.end(), cache.screen.begin(), cache.screen.end());
    // The quads drawn from copies are looked up once for the screen vertices, while the copies stay.
    const bool remembered = cache.sized_epoch == sized_epoch_;
    if (!remembered) cache.sized.clear();
    const uint64_t misses = sized_misses_;
    size_t looked_up = 0;
    for (int index = 0; index < static_cast<int>(cache.runs.size()); ++index) {
        const DrawRun& run = cache.runs[index];
        if (run.plain && round_corners_) {
            EmitPlain(cache, run, base, clip);
        } else if (round_corners_ && run.texture) {
            EmitSized(cache, index, base, clip, looked_up);
        } else {
            EmitTriangles(run.texture, cache, run.first_index, run.index_count, base, clip);
        }
    }
    if (!remembered) cache.sized_epoch = sized_misses_ == misses ? sized_epoch_ : 0;
}

void Renderer::Unseen(const Visual& visual) {
    // One that left the screen has heard so from the frames that showed it.
    if (!std::exchange(visual.cache_.placed, true)) unseen_.emplace_back(&visual);
}

void Renderer::EmitTriangles(SDL_Texture* texture, const DrawCache& cache, int first_index, int count, int base,
                             const Clip& clip, void* sized_copy) {
    if (count <= 0) return;
    const int first = Size(sent_.indices);
    for (int i = first_index; i < first_index + count; ++i) sent_.indices.push_back(cache.indices[i] + base);
    AddTriangles(texture, clip, first, count, sized_copy);
}

void Renderer::AddTriangles(SDL_Texture* texture, const Clip& clip, int first, int count, void* sized_copy) {
    JoinTriangles(sent_, texture, clip, first, count);
    sent_.pieces.push_back({texture, clip, first, count, false, sized_copy});
}

void Renderer::AddFills(const Clip& clip, int first, int count) {
    JoinFills(sent_, clip, first, count);
    sent_.pieces.push_back({nullptr, clip, first, count, true, nullptr});
}

void Renderer::JoinTriangles(Frame& frame, SDL_Texture* texture, const Clip& clip, int first, int count) {
    if (frame.batches.empty() || frame.batches.back().texture != texture || frame.batches.back().fill_count > 0 ||
        !SameRect(frame.batches.back().clip, clip)) {
        frame.batches.push_back({texture, clip, first, 0});
    }
    frame.batches.back().index_count += count;
}

void Renderer::JoinFills(Frame& frame, const Clip& clip, int first, int count) {
    if (frame.batches.empty() || frame.batches.back().index_count > 0 || !SameRect(frame.batches.back().clip, clip)) {
        frame.batches.push_back({nullptr, clip, Size(frame.indices), 0, first});
    }
    frame.batches.back().fill_count += count;
}

void Renderer::LeaveOutCovered() {
    const Frame& sent = sent_;
    // The opaque fills large enough to hide something, as a page's backdrop hides the battle behind it.
    covers_.clear();
    for (int i = 0; i < Size(sent.pieces); ++i) {
        const Frame::Piece& piece = sent.pieces[i];
        if (!piece.fill) continue;
        for (int fill = piece.first; fill < piece.first + piece.count; ++fill) {
            const Clip rect = Intersect(sent.fills[fill].rect, piece.clip);
            if (Area(rect) >= kLeastCover) covers_.push_back({i, rect});
        }
    }
    if (covers_.size() > kMostCovers) {
        std::ranges::nth_element(covers_, covers_.begin() + kMostCovers, std::ranges::greater{},
                                 [](const Cover& cover) { return Area(cover.rect); });
        covers_.resize(kMostCovers);
        std::ranges::sort(covers_, {}, &Cover::piece);
    }
    if (covers_.empty()) {
        drawn_ = sent;
        return;
    }
    // A piece of which every pixel it may change lies under a fill drawn later shows nothing: the fill replaces all
    // of those pixels, whatever was blended into them in between.
    const auto covered = [&](int piece, const Clip& reach) {
        for (auto cover = covers_.rbegin(); cover != covers_.rend() && cover->piece > piece; ++cover) {
            if (Intersect(reach, cover->rect) == reach) return true;
        }
        return false;
    };
    Frame& drawn = drawn_;
    drawn.Clear();
    // Vertices of the pieces kept, in the order they are first used.
    renumbered_.assign(sent.vertices.size(), -1);
    const int last_cover = covers_.back().piece;
    for (int i = 0; i < Size(sent.pieces); ++i) {
        const Frame::Piece& piece = sent.pieces[i];
        if (piece.fill) {
            bool hidden = i < last_cover;
            for (int fill = piece.first; hidden && fill < piece.first + piece.count; ++fill) {
                hidden = covered(i, Intersect(sent.fills[fill].rect, piece.clip));
            }
            if (hidden) continue;
            JoinFills(drawn, piece.clip, Size(drawn.fills), piece.count);
            drawn.fills.insert(drawn.fills.end(), sent.fills.begin() + piece.first,
                               sent.fills.begin() + piece.first + piece.count);
            continue;
        }
        if (i < last_cover) {
            Rect bounds = kNoBounds;
            for (int index = piece.first; index < piece.first + piece.count; ++index) {
                Grow(bounds, sent.vertices[sent.indices[index]].position);
            }
            if (covered(i, Intersect(Reach(bounds), piece.clip))) continue;
        }
        const int first = Size(drawn.indices);
        for (int index = piece.first; index < piece.first + piece.count; ++index) {
            int& vertex = renumbered_[sent.indices[index]];
            if (vertex < 0) {
                vertex = Size(drawn.vertices);
                drawn.vertices.push_back(sent.vertices[sent.indices[index]]);
            }
            drawn.indices.push_back(vertex);
        }
        JoinTriangles(drawn, piece.texture, piece.clip, first, piece.count);
    }
}

void Renderer::EmitPlain(const DrawCache& cache, const DrawRun& run, int base, const Clip& clip) {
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
        sent_.fills.push_back({{left, top, right - left, bottom - top}, corners[0].r, corners[0].g, corners[0].b});
        AddFills(clip, Size(sent_.fills) - 1, 1);
    }
}

void Renderer::Transform(DrawCache& cache, const Affine& to_world, float alpha) {
    cache.transform = to_world;
    cache.alpha = alpha;
    cache.view_stamp = view_stamp_;
    cache.sized_epoch = 0;
    const Affine to_pixels =
        Affine{{view_.scale, 0}, {0, -view_.scale}, {view_.offset.x, view_.offset.y + kDesignSize.y * view_.scale}} *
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
            } else if (round_corners_) {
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
    for (const Vertex& vertex : cache.screen) {
        Grow(bounds, vertex.position);
    }
    cache.bounds = bounds;
}

bool Renderer::OwnQuad(const int* indices, int count, int i) {
    // SDL's software renderer copies each pair of triangles that makes an upright rectangle as a rectangle, looking at
    // the triangles in their order; a quad of its own four corners, which no triangle beside it shares, is thus drawn
    // the same whether or not the others come with it. Other triangles, such as a fan's, stay as they are.
    const int base = indices[i];
    const auto shares = [&](int triangle) {
        if (triangle < 0 || triangle + 3 > count) return false;
        return std::ranges::any_of(std::span(indices + triangle, 3),
                                   [&](int index) { return index >= base && index < base + 4; });
    };
    return i + 6 <= count && indices[i + 1] == base + 1 && indices[i + 2] == base + 2 && indices[i + 3] == base &&
           indices[i + 4] == base + 2 && indices[i + 5] == base + 3 && !shares(i - 3) && !shares(i + 6);
}

void Renderer::KeepQuadsWithin(const Frame& frame, const Batch& batch, const Clip& clip, std::vector<int>& kept) {
    kept.clear();
    const int* indices = frame.indices.data() + batch.first_index;
    const int count = batch.index_count;
    // A quad of its own wholly outside the clip is left out.
    for (int i = 0; i + 2 < count;) {
        if (!OwnQuad(indices, count, i)) {
            kept.insert(kept.end(), indices + i, indices + i + 3);
            i += 3;
            continue;
        }
        Rect bounds = kNoBounds;
        for (int corner = indices[i]; corner < indices[i] + 4; ++corner) {
            const Vec2 point = frame.vertices[corner].position;
            Grow(bounds, point);
        }
        if (Overlaps(bounds, clip)) kept.insert(kept.end(), indices + i, indices + i + 6);
        i += 6;
    }
}

template <typename Send>
bool Renderer::EachBatchSent(const Clip* within, Send&& send) {
    for (const Batch& batch : last_drawn_.batches) {
        const Clip clip = within ? Intersect(batch.clip, *within) : batch.clip;
        if (clip.w <= 0 || clip.h <= 0) continue;
        if (batch.fill_count > 0) {
            if (!send(batch, clip, nullptr, 0)) return false;
            continue;
        }
        const int* indices = last_drawn_.indices.data() + batch.first_index;
        int count = batch.index_count;
        if (within) {
            KeepQuadsWithin(last_drawn_, batch, clip, kept_indices_);
            if (kept_indices_.empty()) continue;
            indices = kept_indices_.data();
            count = static_cast<int>(kept_indices_.size());
        }
        if (!send(batch, clip, indices, count)) return false;
    }
    return true;
}

void Renderer::Resubmit(const Clip* within) {
    if (sprites_.Generation() != sprites_generation_) {
        // The pages the batches refer to are gone, and SDL may have handed their addresses to new textures.
        last_drawn_.batches.clear();
        DropSizedCopies();
        return;
    }
    EachBatchSent(within, [&](const Batch& batch, const Clip& clip, const int* indices, int count) {
        SDL_RenderSetClipRect(&sdl_, reinterpret_cast<const SDL_Rect*>(&clip));
        if (!indices) {
            SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
            SDL_GetRenderDrawBlendMode(&sdl_, &blending);
            SDL_Color before{};
            SDL_GetRenderDrawColor(&sdl_, &before.r, &before.g, &before.b, &before.a);
            SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_NONE);
            for (int i = batch.first_fill; i < batch.first_fill + batch.fill_count; ++i) {
                const Fill& fill = last_drawn_.fills[i];
                if (within && Intersect(fill.rect, clip).w <= 0) continue;
                SDL_SetRenderDrawColor(&sdl_, fill.r, fill.g, fill.b, 255);
                SDL_RenderFillRect(&sdl_, reinterpret_cast<const SDL_Rect*>(&fill.rect));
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

uint64_t Renderer::DescribeDrawing(const Clip& rect) {
    drawing_.clear();
    // Appended whole, not grown and then written over: a glowing page spells out a few thousand words a frame.
    const auto add = [&](const auto& value) {
        static_assert(sizeof(value) % sizeof(uint32_t) == 0);
        std::array<uint32_t, sizeof(value) / sizeof(uint32_t)> words;
        std::memcpy(words.data(), &value, sizeof(value));
        drawing_.insert(drawing_.end(), words.begin(), words.end());
    };
    // The rectangle is filled with the background before anything is drawn in it.
    add(rect);
    add(Opaque(background_));
    EachBatchSent(&rect, [&](const Batch& batch, const Clip& clip, const int* indices, int count) {
        add(reinterpret_cast<uintptr_t>(batch.texture));
        add(clip);
        add(count);
        if (!indices) {
            for (int i = batch.first_fill; i < batch.first_fill + batch.fill_count; ++i) {
                const Fill& fill = last_drawn_.fills[i];
                if (Intersect(fill.rect, clip).w <= 0) continue;
                add(fill.rect);
                add(SDL_Color{fill.r, fill.g, fill.b, 255});
            }
            return true;
        }
        // The corners of each triangle in order say all that SDL is given of them.
        for (int i = 0; i < count; ++i) add(last_drawn_.vertices[indices[i]]);
        return true;
    });
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(drawing_.data()), drawing_.size() * sizeof(uint32_t)));
}

bool Renderer::CopySnapshot(const Clip& rect, uint64_t hash) {
    const auto [first, last] = snapshots_.equal_range(hash);
    for (auto each = first; each != last; ++each) {
        Snapshot& snapshot = each->second;
        if (snapshot.drawing != drawing_) continue;
        snapshot.used_frame = frame_;
        SDL_RenderSetClipRect(&sdl_, nullptr);
        return SDL_RenderCopy(&sdl_, snapshot.texture, nullptr, reinterpret_cast<const SDL_Rect*>(&rect)) == 0;
    }
    return false;
}

void Renderer::KeepSnapshot(const Clip& rect, uint64_t hash) {
    // A drawing seen once may never come again, as a counter's; one seen twice is likely to loop.
    const auto seen = std::ranges::find(seen_, hash);
    if (seen == seen_.end()) {
        if (seen_.size() < kSeenDrawings) {
            seen_.push_back(hash);
        } else {
            seen_[seen_next_] = hash;
            seen_next_ = (seen_next_ + 1) % kSeenDrawings;
        }
        return;
    }
    const size_t bytes = static_cast<size_t>(rect.w) * rect.h * 4;
    if (snapshot_bytes_ + bytes > kSnapshotBytes || snapshots_.size() >= kMostSnapshots) return;
    // In the output's own format, so that a copy is a copy of rows.
    SDL_Window* window = SDL_RenderGetWindow(&sdl_);
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    if (SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_ARGB8888;
    pixels_.resize(static_cast<size_t>(rect.w) * rect.h);
    const int pitch = rect.w * 4;
    if (SDL_RenderReadPixels(&sdl_, reinterpret_cast<const SDL_Rect*>(&rect), format, pixels_.data(), pitch) != 0) {
        return;
    }
    SDL_Texture* texture = SDL_CreateTexture(&sdl_, format, SDL_TEXTUREACCESS_STATIC, rect.w, rect.h);
    if (!texture) return;
    if (SDL_UpdateTexture(texture, nullptr, pixels_.data(), pitch) != 0 ||
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE) != 0) {
        SDL_DestroyTexture(texture);
        return;
    }
    *seen = 0;
    snapshots_.emplace(hash, Snapshot{.drawing = drawing_, .texture = texture, .bytes = bytes, .used_frame = frame_});
    snapshot_bytes_ += bytes;
}

void Renderer::DropSnapshots(bool all) {
    for (auto each = snapshots_.begin(); each != snapshots_.end();) {
        if (!all && each->second.used_frame + kSnapshotFrames >= frame_) {
            ++each;
            continue;
        }
        SDL_DestroyTexture(each->second.texture);
        snapshot_bytes_ -= each->second.bytes;
        each = snapshots_.erase(each);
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
    return PixelRect({bounds.min, bounds.max + Vec2{1, 1}});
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

void Renderer::EmitSized(DrawCache& cache, int run_index, int base, const Clip& clip, size_t& looked_up) {
    const DrawRun& run = cache.runs[run_index];
    const int* indices = cache.indices.data() + run.first_index;
    // What lies between the quads drawn from copies keeps its texture and its order.
    int start = 0;
    const auto emit_copy = [&](const DrawCache::SizedQuad& quad) {
        EmitTriangles(run.texture, cache, run.first_index + start, quad.index - start, base, clip);
        EmitTriangles(quad.texture, cache, run.first_index + quad.index, 6, base, clip, quad.record);
        start = quad.index + 6;
    };
    if (cache.sized_epoch == sized_epoch_) {
        for (; looked_up < cache.sized.size() && cache.sized[looked_up].run == run_index; ++looked_up) {
            const DrawCache::SizedQuad& quad = cache.sized[looked_up];
            static_cast<SizedCopyEntry*>(quad.record)->used_frame = frame_;
            std::copy(std::begin(quad.corners), std::end(quad.corners), &sent_.vertices[base + indices[quad.index]]);
            emit_copy(quad);
        }
    } else {
        int width = 0;
        int height = 0;
        const bool known = SDL_QueryTexture(run.texture, nullptr, nullptr, &width, &height) == 0;
        for (int i = 0; i + 2 < run.index_count && known;) {
            if (!OwnQuad(indices, run.index_count, i)) {
                i += 3;
                continue;
            }
            Vertex* corners = &sent_.vertices[base + indices[i]];
            DrawCache::SizedQuad quad{.run = run_index, .index = i};
            quad.texture = SizedCopy(run.texture, width, height, corners, quad.record);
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

bool Renderer::SizedKey::operator==(const SizedKey& other) const {
    return texture == other.texture && width == other.width && height == other.height &&
           std::ranges::equal(corners, other.corners);
}

size_t Renderer::SizedKeyHash::operator()(const SizedKey& key) const {
    size_t hash = std::hash<const void*>()(key.texture) ^ (static_cast<size_t>(key.width) << 20) ^
                  static_cast<size_t>(key.height);
    for (const float value : key.corners) {
        // Both zeros, which compare alike, hash alike.
        const float same_zero = value + 0.0F;
        uint32_t bits = 0;
        std::memcpy(&bits, &same_zero, sizeof(bits));
        hash = (hash ^ bits) * 1099511628211ULL;
    }
    return hash;
}

SDL_Texture* Renderer::SizedCopy(SDL_Texture* texture, int texture_width, int texture_height, Vertex* corners,
                                 void*& record) {
    // Only an upright rectangle in one colour is copied by SDL as a rectangle; any other quad goes through its
    // triangles, whose pixels do not hang on the clip.
    const Vec2 low{std::min(corners[0].position.x, corners[2].position.x),
                   std::min(corners[0].position.y, corners[2].position.y)};
    const Vec2 high{std::max(corners[0].position.x, corners[2].position.x),
                    std::max(corners[0].position.y, corners[2].position.y)};
    const auto at_low_x = [&](const Vertex& corner) { return corner.position.x == low.x; };
    const auto at_low_y = [&](const Vertex& corner) { return corner.position.y == low.y; };
    bool upright = low.x < high.x && low.y < high.y;
    for (int i = 0; i < 4 && upright; ++i) {
        const Vertex& corner = corners[i];
        upright = (at_low_x(corner) || corner.position.x == high.x) &&
                  (at_low_y(corner) || corner.position.y == high.y) && corner.r == corners[0].r &&
                  corner.g == corners[0].g && corner.b == corners[0].b && corner.a == corners[0].a;
    }
    // Two corners apart must differ on both sides.
    upright = upright && at_low_x(corners[0]) != at_low_x(corners[2]) && at_low_y(corners[0]) != at_low_y(corners[2]) &&
              at_low_x(corners[1]) != at_low_x(corners[3]) && at_low_y(corners[1]) != at_low_y(corners[3]);
    if (!upright) return nullptr;
    // A picture copied texel for texel, upright on whole pixels, is cut by the clip exactly.
    const auto whole = [](float value) { return value == std::round(value); };
    bool own_size = whole(low.x) && whole(low.y) && whole(high.x) && whole(high.y);
    for (int i = 0; i < 4 && own_size; ++i) {
        const Vertex& corner = corners[i];
        const Vertex& across = corners[(i + 2) % 4];
        const float texels_x = (across.uv.x - corner.uv.x) * static_cast<float>(texture_width);
        const float texels_y = (across.uv.y - corner.uv.y) * static_cast<float>(texture_height);
        const float drawn_x = across.position.x - corner.position.x;
        const float drawn_y = across.position.y - corner.position.y;
        const Vertex& beside = corners[(i + 1) % 4];
        // Along an edge where x stays, u stays, and the same for y and v.
        const bool aligned =
            beside.position.x == corner.position.x ? beside.uv.x == corner.uv.x : beside.uv.y == corner.uv.y;
        own_size = aligned && std::abs(texels_x - drawn_x) < 1e-3F && std::abs(texels_y - drawn_y) < 1e-3F;
    }
    if (own_size) return nullptr;

    const Clip area = Intersect(PixelRect({low, high}), {0, 0, view_.width, view_.height});
    if (area.w <= 0 || area.h <= 0) return nullptr;
    SizedKey key{.texture = texture, .width = area.w, .height = area.h};
    for (int i = 0; i < 4; ++i) {
        key.corners[4 * i] = corners[i].position.x - static_cast<float>(area.x);
        key.corners[4 * i + 1] = corners[i].position.y - static_cast<float>(area.y);
        key.corners[4 * i + 2] = corners[i].uv.x;
        key.corners[4 * i + 3] = corners[i].uv.y;
    }
    auto found = sized_.find(key);
    if (found == sized_.end()) {
        const size_t bytes = static_cast<size_t>(area.w) * area.h * 4;
        if (!MakeRoom(bytes)) {
            // Drawn as it is, where a rectangle could cut it.
            draw_whole_ = true;
            ++sized_misses_;
            return nullptr;
        }
        SDL_Texture* copy = MakeSizedCopy(texture, corners, area);
        if (copy) sized_bytes_ += bytes;
        found = sized_.emplace(key, SizedCopyEntry{.texture = copy}).first;
    }
    SizedCopyEntry& entry = found->second;
    entry.used_frame = frame_;
    if (!entry.texture) {
        draw_whole_ = true;
        ++sized_misses_;
        return nullptr;
    }
    record = &entry;
    const Vec2 corner{static_cast<float>(area.x), static_cast<float>(area.y)};
    const Vec2 size{static_cast<float>(area.w), static_cast<float>(area.h)};
    for (int i = 0; i < 4; ++i) {
        Vertex& vertex = corners[i];
        const Vec2 side{at_low_x(vertex) ? 0.0F : 1.0F, at_low_y(vertex) ? 0.0F : 1.0F};
        vertex.position = corner + Vec2{side.x * size.x, side.y * size.y};
        vertex.uv = side;
    }
    return entry.texture;
}

bool Renderer::MakeRoom(size_t bytes) {
    const auto fits = [&](size_t spare_bytes, size_t spare_count) {
        return sized_bytes_ + bytes + spare_bytes <= kSizedCopyBytes &&
               sized_.size() + 1 + spare_count <= kMostSizedCopies;
    };
    if (fits(0, 0)) return true;
    // A quarter more is made free than asked, so that a screen of pictures that change size does not look for room
    // at each.
    std::vector<decltype(sized_)::iterator> unused;
    for (auto each = sized_.begin(); each != sized_.end(); ++each) {
        if (each->second.used_frame < last_drawn_frame_) unused.push_back(each);
    }
    std::ranges::sort(unused, {}, [](const auto& each) { return each->second.used_frame; });
    for (const auto& each : unused) {
        if (fits(kSizedCopyBytes / 4, kMostSizedCopies / 4)) break;
        if (each->second.texture) {
            SDL_DestroyTexture(each->second.texture);
            sized_bytes_ -= static_cast<size_t>(each->first.width) * each->first.height * 4;
        }
        sized_.erase(each);
        ++sized_epoch_;
    }
    return fits(0, 0);
}

SDL_Texture* Renderer::MakeSizedCopy(SDL_Texture* texture, const Vertex* corners, const Clip& area) {
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(&sdl_, format, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (!copy) {
        log::Error("Cannot copy a picture at {}×{}: {}", area.w, area.h, SDL_GetError());
        return nullptr;
    }
    SDL_Texture* target = SDL_GetRenderTarget(&sdl_);
    const bool clipped = SDL_RenderIsClipEnabled(&sdl_) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(&sdl_, &clip);
    SDL_BlendMode drawing = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(&sdl_, &drawing);
    SDL_Color color{};
    SDL_GetRenderDrawColor(&sdl_, &color.r, &color.g, &color.b, &color.a);
    SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blending);

    // The very quad, untinted and unblended, moved by whole pixels: SDL scales it as it would on the output.
    SDL_Vertex moved[4];
    for (int i = 0; i < 4; ++i) {
        moved[i] = {
            {corners[i].position.x - static_cast<float>(area.x), corners[i].position.y - static_cast<float>(area.y)},
            {255, 255, 255, 255},
            {corners[i].uv.x, corners[i].uv.y}};
    }
    constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    bool made = SDL_SetRenderTarget(&sdl_, copy) == 0;
    SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&sdl_, 0, 0, 0, 0);
    made = made && SDL_RenderClear(&sdl_) == 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    made = made && SDL_RenderGeometry(&sdl_, texture, moved, 4, kQuad, 6) == 0;
    SDL_RenderFlush(&sdl_);
    SDL_SetTextureBlendMode(texture, blending);
    SDL_SetTextureBlendMode(copy, blending);
    SDL_SetRenderTarget(&sdl_, target);
    SDL_RenderSetClipRect(&sdl_, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(&sdl_, drawing);
    SDL_SetRenderDrawColor(&sdl_, color.r, color.g, color.b, color.a);
    if (!made) {
        log::Error("Cannot copy a picture at {}×{}: {}", area.w, area.h, SDL_GetError());
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return copy;
}

void Renderer::DropSizedCopies() {
    for (const auto& [key, entry] : sized_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    sized_.clear();
    sized_bytes_ = 0;
    ++sized_epoch_;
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
