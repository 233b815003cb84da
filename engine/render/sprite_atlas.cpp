#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "engine/platform/heap.h"

namespace engine {
namespace {

/// Each picture's edge is repeated this far outward, so that smooth sampling at its rim never reaches a neighbour.
constexpr int kPad = 2;
constexpr int kWhiteSize = 4;
/// A copy may be this much smaller than the size it is drawn at, so that a picture drawn at exactly half its size
/// gets its half-size copy despite the rounding of the scales on the way.
constexpr float kPickSlack = 1e-3F;
/// A screen that needs more than the pages may keep may go on packing beyond its need, before they are cleared
/// again, what they may keep divided by this: a quarter of it.
constexpr size_t kRoomBeyondNeed = 4;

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

/// Each pixel the mean of a square of four, an odd last row or column repeated. Colours are weighed by their alpha,
/// so that the clear pixels around a figure do not darken its rim.
Bitmap Halved(const Bitmap& bitmap) {
    Bitmap out{(bitmap.width + 1) / 2, (bitmap.height + 1) / 2, {}};
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const int rows[] = {2 * y, std::min(2 * y + 1, bitmap.height - 1)};
        for (int x = 0; x < out.width; ++x) {
            const int columns[] = {2 * x, std::min(2 * x + 1, bitmap.width - 1)};
            uint32_t alpha = 0;
            uint32_t colour[3] = {0, 0, 0};
            for (const int row : rows) {
                for (const int column : columns) {
                    const uint8_t* pixel = &bitmap.rgba[(static_cast<size_t>(row) * bitmap.width + column) * 4];
                    alpha += pixel[3];
                    for (int channel = 0; channel < 3; ++channel) colour[channel] += pixel[channel] * pixel[3];
                }
            }
            uint8_t* pixel = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = alpha == 0 ? 0 : static_cast<uint8_t>((colour[channel] + alpha / 2) / alpha);
            pixel[3] = static_cast<uint8_t>((alpha + 2) / 4);
        }
    }
    return out;
}

/// How often a picture of `size` pixels may be halved.
int MostHalvings(Vec2 size) {
    int halvings = 0;
    float side = std::min(size.x, size.y);
    while (halvings < SpriteAtlas::kMostHalvings && std::ceil(side / 2) >= SpriteAtlas::kLeastHalvedSide) {
        side = std::ceil(side / 2);
        ++halvings;
    }
    return halvings;
}

/// The halvings that suit drawing a picture of `size` pixels over `drawn`, in `pick.least` and `pick.most` the
/// factors of the drawn size that they suit.
int Halvings(Vec2 size, Vec2 drawn, SpriteAtlas::Pick& pick) {
    float room = INFINITY;
    for (int axis = 0; axis < 2; ++axis) {
        if (drawn[axis] > 0) room = std::min(room, size[axis] / drawn[axis]);
    }
    if (room == INFINITY) return 0;
    room *= 1 + kPickSlack;
    const int most = MostHalvings(size);
    const int halvings = std::clamp(static_cast<int>(std::floor(std::log2(room))), 0, most);
    pick.least = halvings < most ? room / std::exp2(static_cast<float>(halvings + 1)) : 0;
    pick.most = halvings > 0 ? room / std::exp2(static_cast<float>(halvings)) : INFINITY;
    return halvings;
}

TextureRegion RegionOf(const AtlasSlot& slot, int pad) {
    const auto width = static_cast<float>(slot.texture_width);
    const auto height = static_cast<float>(slot.texture_height);
    return {slot.texture,
            {{static_cast<float>(slot.x + pad) / width, static_cast<float>(slot.y + pad) / height},
             {static_cast<float>(slot.x + slot.width - pad) / width,
              static_cast<float>(slot.y + slot.height - pad) / height}},
            {width, height}};
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer& renderer, size_t kept_bytes)
    : pages_(renderer, kPageSize), kept_bytes_(kept_bytes), most_bytes_(kept_bytes) {}

bool SpriteAtlas::Crowded() {
    if (std::exchange(cleared_, false)) {
        most_bytes_ = std::max(kept_bytes_, pages_.TextureBytes() + kept_bytes_ / kRoomBeyondNeed);
        return false;
    }
    return pages_.TextureBytes() > most_bytes_;
}

void SpriteAtlas::Clear() {
    entries_.clear();
    white_.reset();
    pages_.Clear();
    Renew();
}

void SpriteAtlas::Shed(std::span<SDL_Texture* const> drawn) {
    const std::unordered_set<const SDL_Texture*> kept(drawn.begin(), drawn.end());
    pages_.KeepOnly(kept);
    if (pages_.TextureBytes() > kept_bytes_) return Clear();
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        for (Copy& copy : entry->second.copies) {
            if (copy.region && !kept.contains(copy.region->texture)) copy = {};
        }
        entry = entry->second.alive.expired() ? entries_.erase(entry) : std::next(entry);
    }
    if (white_ && !kept.contains(white_->texture)) white_.reset();
    Renew();
}

void SpriteAtlas::Renew() {
    cleared_ = true;
    ++generation_;
    // This comes when the player has moved on to another screen, and what the last one held is free now.
    heap::GiveBackFree();
}

SpriteAtlas::Pick SpriteAtlas::Find(const std::shared_ptr<const Picture>& picture, Vec2 drawn) {
    if (!picture) return {};
    auto found = entries_.find(picture.get());
    if (found != entries_.end() && found->second.alive.expired()) {
        // Another picture came to live at the same address.
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) found = entries_.emplace(picture.get(), Entry{.alive = picture}).first;
    Entry& entry = found->second;

    std::optional<Bitmap> bitmap;
    if (!entry.broken && entry.size == Vec2{}) {
        bitmap = picture->Decode();
        if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) {
            entry.broken = true;
        } else {
            entry.size = {static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)};
        }
    }
    if (entry.broken) return {};

    Pick pick;
    const int halvings = Halvings(entry.size, drawn, pick);
    Copy& copy = entry.copies[halvings];
    if (!copy.tried) {
        copy.tried = true;
        if (!bitmap) bitmap = picture->Decode();
        if (bitmap) {
            for (int i = 0; i < halvings; ++i) bitmap = Halved(*bitmap);
            copy.region = Pack(*bitmap, halvings);
        }
    }
    pick.region = copy.region ? &*copy.region : nullptr;
    return pick;
}

std::optional<TextureRegion> SpriteAtlas::Pack(const Bitmap& bitmap, int halvings) {
    const std::optional<AtlasSlot> slot = pages_.Place(bitmap.width, bitmap.height, kPad);
    if (!slot) return std::nullopt;
    TextureRegion region;
    if (slot->width == bitmap.width) {
        // A texture of its own, with nothing beside it to pad against.
        pages_.Upload(*slot, bitmap.rgba.data(), bitmap.width * 4);
        region = RegionOf(*slot, 0);
    } else {
        pages_.Upload(*slot, Extruded(bitmap, kPad).data(), slot->width * 4);
        region = RegionOf(*slot, kPad);
    }
    region.halvings = halvings;
    ++packed_;
    return region;
}

const TextureRegion& SpriteAtlas::White() {
    if (!white_) {
        const Bitmap white{kWhiteSize, kWhiteSize, Bytes(kWhiteSize * kWhiteSize * 4, 255)};
        const std::optional<AtlasSlot> slot = pages_.Place(kWhiteSize, kWhiteSize, kPad);
        white_.emplace();
        if (slot) {
            pages_.Upload(*slot, Extruded(white, kPad).data(), slot->width * 4);
            // The middle of the block, where smoothing sees only white.
            const TextureRegion block = RegionOf(*slot, kPad);
            const Vec2 middle = block.texels.Center();
            white_ = TextureRegion{block.texture, {middle, middle}, block.texture_size};
        }
    }
    return *white_;
}

}  // namespace engine
