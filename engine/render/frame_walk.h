#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/handle.h"
#include "engine/render/frame.h"
#include "engine/render/viewport.h"

namespace engine {

class GlyphAtlas;
class Node;
class SizedCopies;
class SpriteAtlas;
class Visual;

/// Walks the shown nodes of a tree in order, parents first, and sends what their visuals draw into a frame. A visual
/// that has not changed costs a copy of its vertices; one that only moved, a transform of them; hidden and off-screen
/// nodes cost nothing; and a node below which nothing changed sends its part of the last frame walked again as it was,
/// without a look at what lies below it. Afterwards the nodes whose visuals came on the screen or left it hear so.
///
/// Keeps the frame last walked, where each node's part of it lies (in the node), the visuals it showed, and what it
/// was walked under. A part is sent again only while the tree's root, the textures' number, the output's size and
/// what it shows, and the sized copies stay as they were, and the last walk drew no picture as it is for want of a
/// copy; otherwise every node is walked. Costs, besides what changed, a copy of the parts sent again.
class FrameWalk {
public:
    struct Counts {
        int visuals = 0;
        /// Visuals whose Draw ran this frame.
        int redrawn = 0;
        /// Visuals whose screen vertices were made anew.
        int moved = 0;
        /// Nodes walked, and nodes below which nothing changed, whose part of the frame before was sent again as it
        /// was. Both none in a frame where nothing changed at all, which is not walked.
        int walked = 0;
        int reused = 0;
    };
    /// What a frame is walked under.
    struct Setting {
        Viewport view;
        /// Anew whenever the output's size changes.
        uint64_t view_stamp = 0;
        /// Which textures the vertices may refer to (see SpriteShedding::Textures).
        uint64_t textures = 0;
        uint64_t frame = 0;
        /// The pixels of the output that show the design screen.
        PixelClip output;
        /// Nothing of the last walk is sent again, as when the output lost what it showed.
        bool anew = false;
    };

    /// Draws the visuals' pictures from `sprites` and `glyphs`, and in `software` those drawn at another size from
    /// `sized`; all must outlive this.
    FrameWalk(SpriteAtlas& sprites, GlyphAtlas& glyphs, SizedCopies& sized, bool software);

    /// Walks the tree below `root` under `setting` into Sent(), counting into `counts`. False, with nothing walked
    /// and Sent() as it was, when nothing in the tree changed since the last walk, which then stands for this one.
    bool Walk(const Node& root, const Setting& setting, Counts& counts);
    /// What the last walk sent.
    const Frame& Sent() const { return sent_; }
    /// Whether the last walk drew a picture at another size as it is, for want of room or of a copy: a rectangle
    /// could cut it, and the frame is drawn whole.
    bool Whole() const { return walked_.whole; }
    /// After drawing the frame walked, since a hook may change the tree: the nodes whose visuals came on the screen
    /// or left it hear OnBecameVisible or OnBecameInvisible, as do those first walked off the screen or cut off by a
    /// mask.
    void TellVisibility();

private:
    /// Where a node's part of the last frame lies in it, when it may be sent again.
    struct PartBefore {
        int vertex = 0;
        int piece = 0;
        int fill = 0;
        int shown = 0;
    };
    /// Whether this frame may send again parts of the last frame as they were: when `root` is the tree last walked
    /// and nothing outside it that shapes them changed.
    bool MayReuse(const Node& root) const;
    /// Whether nothing in the node or below it changed since the last walk, which saw it under `alpha` and `clip`.
    bool Unchanged(const Node& node, float alpha, const PixelClip& clip) const;
    /// `before` is where the node's part of the last frame lies, when it may be sent again; `moved`, whether a node
    /// above it changed its transform, alpha, mask or activity since the last frame.
    /// `parent` is the part of the parent that this node's is part of, which begins at `parent_start` in this frame.
    void WalkPart(const Node& node, float alpha, const PixelClip& clip, bool moved, const PartBefore* before,
                  uint64_t parent, const PartBefore& parent_start);
    /// Makes the node's part anew from its visuals and its children's parts, which begins at `start`; `part_before`
    /// is the node's last part, at `before`, or 0.
    void WalkNode(const Node& node, float alpha, const PixelClip& clip, bool moved, uint64_t part_before,
                  const PartBefore* before, const PartBefore& start);
    /// Sends again the node's part of the last frame, which lies at `before`.
    void Reuse(const PartBefore& before, const Node& node);
    void Emit(const Visual& visual, const Node& node, float alpha, const PixelClip& clip);
    /// Tells a visual walked where it does not show, unless its node has heard where it is already.
    void Unseen(const Visual& visual);
    /// Adds the `count` indices from `first`, already sent, or the fills, to the batches.
    void AddTriangles(SDL_Texture* texture, const PixelClip& clip, int first, int count, void* sized_copy);
    void AddFills(const PixelClip& clip, int first, int count);
    void Transform(DrawCache& cache, const Affine& to_world, float alpha);
    void EmitPlain(const DrawCache& cache, const DrawRun& run, int base, const PixelClip& clip);
    void EmitTriangles(SDL_Texture* texture, const DrawCache& cache, int first_index, int count, int base,
                       const PixelClip& clip, void* sized_copy = nullptr);
    /// A run of pictures in software, where those drawn at another size than their own come from copies at that size.
    void EmitSized(DrawCache& cache, int run_index, int base, const PixelClip& clip, size_t& looked_up);

    SpriteAtlas& sprites_;
    GlyphAtlas& glyphs_;
    SizedCopies& sized_;
    /// Whether upright quads are moved onto whole pixels, corner by corner, as drawing in software needs.
    bool software_;
    Setting setting_;
    Counts* counts_ = nullptr;

    /// What this walk sends, and what the last walk sent: a node's part of it is sent again from there.
    Frame sending_;
    Frame sent_;
    /// What the last walk of a tree was made under: a part of it is sent again only while all of these stay.
    struct Walked {
        const Node* root = nullptr;
        uint64_t root_part = 0;
        uint64_t textures = 0;
        uint64_t view_stamp = 0;
        uint64_t sized_epoch = 0;
        /// The stamp of the last change that the walk saw (see Node::CloseDrawChanges).
        uint64_t changes = 0;
        bool whole = true;
    };
    Walked walked_;

    std::vector<Handle<const Visual>> shown_;
    std::vector<Handle<const Visual>> shown_before_;
    std::vector<Handle<const Visual>> appeared_;
    /// Visuals first walked where they do not show, such as an animation below the end of a list.
    std::vector<Handle<const Visual>> unseen_;
};

}  // namespace engine
