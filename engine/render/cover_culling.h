#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/frame.h"

namespace engine {

/// Leaves out of a frame what opaque fills drawn later hide wholly, as a page's backdrop hides the battle behind it:
/// the fill replaces every pixel under it, whatever was blended into them in between.
///
/// Keeps nothing between frames but the room of its lists. Costs a look at every piece sent, and for each piece
/// before the last cover, at the few largest covers after it; a frame without a large opaque fill is copied as sent.
class CoverCulling {
public:
    /// A fill smaller than this is not looked at as a cover of what lies under it: few are, and each costs a look at
    /// every piece before it.
    static constexpr int64_t kLeastArea = 64 * 64;
    /// The covers looked at in a frame, the largest.
    static constexpr size_t kMostCovers = 16;

    /// What of `sent` is drawn, into `drawn`: all but what the covers hide.
    void LeaveOutCovered(const Frame& sent, Frame& drawn);

private:
    /// An opaque fill that hides what lies wholly under it, of the `piece`th piece sent.
    struct Cover {
        int piece = 0;
        PixelClip rect;
    };

    std::vector<Cover> covers_;
    /// Where each vertex sent lies among those drawn.
    std::vector<int> renumbered_;
};

}  // namespace engine
