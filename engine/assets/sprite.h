#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/geometry.h"

namespace engine {

class ZipArchive;

/// Rows from the top, without padding; four bytes a pixel in the order R, G, B, A; alpha is not premultiplied.
struct Bitmap {
    int width = 0;
    int height = 0;
    Bytes rgba;
};

/// A PNG or JPEG file. Sprites of one bundle that look the same share one Picture. A bundle's picture holds no copy of
/// its file: the pages that draw it keep the decoded pixels, and it is read again only when they are packed afresh.
struct Picture {
    /// What to call it in an error message.
    std::string name;
    /// The file, when it is held here; empty when it is read from `archive`.
    Bytes encoded;
    /// The archive that holds the file as `file`, kept open for as long as the picture lives.
    std::shared_ptr<const ZipArchive> archive;
    std::string file;

    /// Reads and decodes anew on every call, on any thread. Empty, with an error logged, when the file cannot be read
    /// or is malformed.
    std::optional<Bitmap> Decode() const;
};

/// The margins of a sprite that keep their size when it is stretched, in design units.
struct Border {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool operator==(const Border&) const = default;
};

struct Sprite : Asset {
    /// The native size, in design units. The picture usually has more pixels than that.
    Vec2 size;
    Border border;
    std::shared_ptr<const Picture> picture;
};
using SpritePtr = std::shared_ptr<const Sprite>;

/// A named list of sprites.
struct Atlas : Asset {
    /// In the order of their names, numbers by value.
    std::vector<SpritePtr> sprites;

    /// Null when no sprite has exactly this name.
    SpritePtr Find(std::string_view sprite_name) const;
};
using AtlasPtr = std::shared_ptr<const Atlas>;

/// "etc_p/red", or "item_p/item:sword" for a sprite of an atlas. Null when no open bundle has it.
SpritePtr FindSprite(std::string_view path);

}  // namespace engine
