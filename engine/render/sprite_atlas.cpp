#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {
namespace {

constexpr int kPageSize = 2048;
/// Each picture's edge is repeated this far outward, so that smooth sampling at its rim never reaches a neighbour.
constexpr int kPad = 2;
constexpr int kWhiteSize = 4;

/// The bitmap with its edge pixels repeated `pad` times around it.
std::vector<uint8_t> Extruded(const Bitmap& bitmap, int pad) {
    const int width = bitmap.width + 2 * pad;
    const int height = bitmap.height + 2 * pad;
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const int source_y = std::clamp(y - pad, 0, bitmap.height - 1);
        for (int x = 0; x < width; ++x) {
            const int source_x = std::clamp(x - pad, 0, bitmap.width - 1);
            std::memcpy(&out[(static_cast<size_t>(y) * width + x) * 4],
                        &bitmap.rgba[(static_cast<size_t>(source_y) * bitmap.width + source_x) * 4], 4);
        }
    }
    return out;
}

TextureRegion RegionOf(const AtlasSlot& slot, int pad) {
    const auto width = static_cast<float>(slot.texture_width);
    const auto height = static_cast<float>(slot.texture_height);
    return {slot.texture,
            {{static_cast<float>(slot.x + pad) / width, static_cast<float>(slot.y + pad) / height},
             {static_cast<float>(slot.x + slot.width - pad) / width,
              static_cast<float>(slot.y + slot.height - pad) / height}}};
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer& renderer, size_t kept_bytes)
    : pages_(renderer, kPageSize), kept_bytes_(kept_bytes), most_bytes_(kept_bytes) {}

bool SpriteAtlas::Crowded() {
    if (std::exchange(cleared_, false)) {
        most_bytes_ = std::max(kept_bytes_, 2 * pages_.TextureBytes());
        return false;
    }
    return pages_.TextureBytes() > most_bytes_;
}

void SpriteAtlas::Clear() {
    entries_.clear();
    white_.reset();
    pages_.Clear();
    cleared_ = true;
    ++generation_;
}

const TextureRegion* SpriteAtlas::Find(const std::shared_ptr<const Picture>& picture) {
    if (!picture) return nullptr;
    auto found = entries_.find(picture.get());
    if (found != entries_.end() && found->second.alive.expired()) {
        // Another picture came to live at the same address.
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        found = entries_.emplace(picture.get(), Entry{picture, Pack(*picture)}).first;
    }
    return found->second.region ? &*found->second.region : nullptr;
}

std::optional<TextureRegion> SpriteAtlas::Pack(const Picture& picture) {
    const std::optional<Bitmap> bitmap = picture.Decode();
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return std::nullopt;
    const std::vector<uint8_t> extruded = Extruded(*bitmap, kPad);
    const std::optional<AtlasSlot> slot = pages_.Place(bitmap->width, bitmap->height, kPad);
    if (!slot) return std::nullopt;
    if (slot->width == bitmap->width) {
        pages_.Upload(*slot, bitmap->rgba.data(), bitmap->width * 4);
        return RegionOf(*slot, 0);
    }
    pages_.Upload(*slot, extruded.data(), slot->width * 4);
    return RegionOf(*slot, kPad);
}

const TextureRegion& SpriteAtlas::White() {
    if (!white_) {
        const Bitmap white{kWhiteSize, kWhiteSize, Bytes(kWhiteSize * kWhiteSize * 4, 255)};
        const std::vector<uint8_t> extruded = Extruded(white, kPad);
        const std::optional<AtlasSlot> slot = pages_.Place(kWhiteSize, kWhiteSize, kPad);
        white_.emplace();
        if (slot) {
            pages_.Upload(*slot, extruded.data(), slot->width * 4);
            // The middle of the block, where smoothing sees only white.
            const TextureRegion block = RegionOf(*slot, kPad);
            const Vec2 middle = block.texels.Center();
            white_ = TextureRegion{block.texture, {middle, middle}};
        }
    }
    return *white_;
}

}  // namespace engine
