#pragma once

#include <cstdint>

#include "engine/assets/asset.h"

/// An asset with the number read from its name, the pair by which the resource loader orders the frames of an
/// animation. Pairs are pooled: a sort takes them with ReadOne and hands each back with Return, so repeated sorts make
/// no new ones. Main thread only.
struct SrcBean {
    engine::AssetPtr obj;
    int32_t nameNum = 0;

    /// A free pair of the pool, or a new one, holding `asset` and the number of its name: 0 for null, the
    /// largest 32-bit number when its digits read as none, so that such a name sorts last.
    static SrcBean& ReadOne(engine::AssetPtr asset);
    /// Pairs ever made, free or taken.
    static size_t Made();
    /// Free pairs.
    static size_t Free();

    /// 1 when this number is greater, -1 when it is smaller, 0 when they are equal.
    int CompareTo(const SrcBean& other) const;
    /// Empties the pair and puts it back in the pool. It must not be used after.
    void Return();
};
