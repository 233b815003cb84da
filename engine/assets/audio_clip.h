#pragma once

#include "engine/assets/asset.h"

namespace engine {

/// A sound. It stays encoded until it is played.
struct AudioClip : Asset {
    double seconds = 0;
    /// An Ogg Vorbis file.
    Bytes encoded;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
