#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/frame.h"

namespace engine {

/// Where a frame differs from the last one drawn, as a few rectangles of the output: the triangles and fills that
/// changed where they were and where they are, or, where the two frames' batches differ, all that lies between what
/// both begin and end with alike.
///
/// Keeps nothing between frames; it reads the two frames it is given. Costs a look at every vertex of the frame, or,
/// when the batches differ, at every triangle of both.
class FrameDamage {
public:
    /// At most this many rectangles are drawn anew in one frame; changes that lie apart in more places are joined.
    static constexpr size_t kMostRects = 8;
    /// A change over more of the output than this share redraws all of it.
    static constexpr double kMostShare = 0.5;

    /// Where `now` differs from `before` on `output`, into `rects`; false, and nothing in `rects`, when they are none
    /// or cover more of the output than is worth drawing in parts.
    static bool Between(const Frame& before, const Frame& now, const PixelClip& output, std::vector<PixelClip>& rects);

private:
    /// Where two frames whose batches differ, such as one where a text grew by a letter or a flying icon came on the
    /// screen, draw differently: the pieces between what they begin and end with alike.
    static void Spliced(const Frame& before, const Frame& now, const PixelClip& output, std::vector<PixelClip>& rects);
    /// False, with `rects` emptied, when they are none or cover more of `output` than is worth drawing in parts.
    static bool WithinShare(const PixelClip& output, std::vector<PixelClip>& rects);
};

}  // namespace engine
