/*
 * Draws a rectangle as a sprite or plain colour: whole, in nine slices, in tiles, or partly
 * filled. Setters store a value and call MarkChanged only when it differs. Draw then works from
 * the stored state alone, trying slices first, then tiles, and falling through to a single quad or
 * a fill when those do not apply. Positions on the node go to the draw list together with shares
 * of the sprite, from 0 to 1, that say which part of the picture lands there.
 */
#include "engine/ui/image.h"

#include <array>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

const ComponentType<Image> kType("Image");

/// A tiled image stops at this many tiles, however small its sprite.
constexpr int kMostTiles = 4096;

/// The largest rectangle of the sprite's proportions that fits in `rect`, centred in it.
Rect Fit(const Rect& rect, Vec2 size) {
    if (size.x <= 0 || size.y <= 0 || rect.Empty()) return rect;
    // The tighter side decides the scale: a 200 by 100 sprite in a 100 by 100 rectangle gets
    // min(0.5, 1) = 0.5, so it covers 100 by 50.
    const float scale = std::min(rect.Width() / size.x, rect.Height() / size.y);
    const Vec2 half = size * (scale / 2);
    return {rect.Center() - half, rect.Center() + half};
}

/// Where a ray from the middle of `rect`, at `angle` radians clockwise from straight up, leaves it.
Vec2 Rim(const Rect& rect, float angle) {
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    const Vec2 half = rect.Size() / 2;
    // A ray that runs along one axis never meets the sides across the other, so that reach is
    // infinite and the other one wins. At angle 0 the result is the middle of the top edge.
    const float reach_x = std::abs(direction.x) > 1e-6F ? half.x / std::abs(direction.x) : INFINITY;
    const float reach_y = std::abs(direction.y) > 1e-6F ? half.y / std::abs(direction.y) : INFINITY;
    return rect.Center() + direction * std::min(reach_x, reach_y);
}

// The point's place in the rectangle as shares from 0 to 1. It divides by the width and height, so
// neither may be zero.
Vec2 ShareOf(const Rect& rect, Vec2 point) {
    return {(point.x - rect.min.x) / rect.Width(), (point.y - rect.min.y) / rect.Height()};
}

}  // namespace

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    MarkChanged();
}

void Image::SetSprite(std::string_view path) {
    SpritePtr sprite = FindSprite(path);
    if (!sprite) log::Warning("There is no sprite {}", path);
    SetSprite(std::move(sprite));
}

void Image::SetType(Type type) {
    if (std::exchange(type_, type) != type) MarkChanged();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so 1.2 on a full image changes nothing.
    amount = std::clamp(amount, 0.0F, 1.0F);
    if (std::exchange(fill_amount_, amount) != amount) MarkChanged();
}

void Image::SetFillMethod(FillMethod method) {
    if (std::exchange(fill_method_, method) != method) MarkChanged();
}

void Image::SetPreserveAspect(bool on) {
    if (std::exchange(preserve_aspect_, on) != on) MarkChanged();
}

void Image::SetNativeSize() {
    if (sprite_) GetNode().SetSize(sprite_->size);
}

void Image::Configure(const Fields& fields) {
    Visual::Configure(fields);
    // Without a path the present sprite stays, and no warning is logged.
    if (const std::string path = fields.Get<std::string>("sprite"); !path.empty()) SetSprite(path);
    fields.Read("type", type_,
                {{"simple", Type::Simple}, {"sliced", Type::Sliced}, {"tiled", Type::Tiled}, {"filled", Type::Filled}});
    // Goes through the setter so that the template's value is clamped too.
    float fill = fill_amount_;
    fields.Read("fill", fill);
    SetFillAmount(fill);
    fields.Read(
        "fill-method", fill_method_,
        {{"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}, {"radial", FillMethod::Radial}});
    fields.Read("preserve-aspect", preserve_aspect_);
}

void Image::CopyState(const Component& source) {
    Visual::CopyState(source);
    const auto& image = static_cast<const Image&>(source);
    sprite_ = image.sprite_;
    type_ = image.type_;
    fill_method_ = image.fill_method_;
    fill_amount_ = image.fill_amount_;
    preserve_aspect_ = image.preserve_aspect_;
}

void Image::Draw(DrawList& list) const {
    const Rect rect = GetNode().LocalRect();
    const Sprite* sprite = sprite_.get();
    const Color color = GetColor();
    if (rect.Empty()) return;

    // Without a sprite or any border there is nothing to slice, and the image is drawn further
    // down as one quad.
    const bool sliced = sprite && type_ == Type::Sliced && sprite->border != Border{};
    if (sliced) {
        const Border& border = sprite->border;
        // Borders that do not fit give up their room in proportion.
        const float squeeze_x = std::min(1.0F, rect.Width() / std::max(1e-6F, border.left + border.right));
        const float squeeze_y = std::min(1.0F, rect.Height() / std::max(1e-6F, border.bottom + border.top));
        const std::array<float, 4> xs{rect.min.x, rect.min.x + border.left * squeeze_x,
                                      rect.max.x - border.right * squeeze_x, rect.max.x};
        const std::array<float, 4> ys{rect.min.y, rect.min.y + border.bottom * squeeze_y,
                                      rect.max.y - border.top * squeeze_y, rect.max.y};
        // The shares use the full borders, not the squeezed ones, so a squeezed border still shows
        // its whole part of the picture.
        const std::array<float, 4> us{0, border.left / sprite->size.x, 1 - border.right / sprite->size.x, 1};
        const std::array<float, 4> vs{0, border.bottom / sprite->size.y, 1 - border.top / sprite->size.y, 1};
        // Every slice comes from the same copy of the picture, the one its most stretched slices need, so that
        // neighbouring slices match where they meet.
        Vec2 span;
        for (int i = 0; i < 3; ++i) {
            // The size the whole picture would have at this slice's stretch. With a sprite 30
            // wide, borders of 10 and a rectangle 110 wide, the middle gives 90 / (1/3) = 270 and
            // the borders 30, so 270 is kept. Slices with no share are passed over, as they would
            // divide by zero.
            if (us[i + 1] > us[i]) span.x = std::max(span.x, (xs[i + 1] - xs[i]) / (us[i + 1] - us[i]));
            if (vs[i + 1] > vs[i]) span.y = std::max(span.y, (ys[i + 1] - ys[i]) / (vs[i + 1] - vs[i]));
        }
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Slices without area, such as those of a missing border, are not drawn.
                if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
                list.Quad(sprite, {{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}},
                          {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}, color, span);
            }
        }
        return;
    }

    if (sprite && type_ == Type::Tiled) {
        const Vec2 tile = sprite->size;
        // Rounded up so that a cut tile fills the remainder: a width of 80 with tiles of 32 needs
        // 3 columns.
        const int columns = static_cast<int>(std::ceil(rect.Width() / tile.x));
        const int rows = static_cast<int>(std::ceil(rect.Height() / tile.y));
        // The product is taken in 64 bits, since two large counts could overflow an int. Past the
        // limit the sprite is stretched once over the whole rectangle.
        if (columns * static_cast<int64_t>(rows) > kMostTiles) {
            list.Quad(sprite, rect, {{0, 0}, {1, 1}}, color);
            return;
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const Vec2 corner =
                    rect.min + Vec2{tile.x * static_cast<float>(column), tile.y * static_cast<float>(row)};
                const Rect area = Rect{corner, corner + tile}.Intersection(rect);
                // A tile cut at the right or top edge shows only that share of the sprite: 16 left
                // of 32 shows 0.5, so the picture is cut and not squashed.
                list.Quad(sprite, area, {{0, 0}, (area.max - area.min) * Vec2{1 / tile.x, 1 / tile.y}}, color);
            }
        }
        return;
    }

    // Only whole and filled drawing keep the proportions; slices and tiles have returned by now.
    const Rect area = preserve_aspect_ && sprite ? Fit(rect, sprite->size) : rect;
    if (type_ != Type::Filled) {
        list.Quad(sprite, area, {{0, 0}, {1, 1}}, color);
        return;
    }
    if (fill_amount_ <= 0) return;
    switch (fill_method_) {
        case FillMethod::Horizontal:
            // The area and the sprite's share are cut by the same amount, so the fill uncovers the
            // picture without stretching it.
            list.Quad(sprite, {area.min, {Lerp(area.min.x, area.max.x, fill_amount_), area.max.y}},
                      {{0, 0}, {fill_amount_, 1}}, color);
            return;
        case FillMethod::Vertical:
            list.Quad(sprite, {area.min, {area.max.x, Lerp(area.min.y, area.max.y, fill_amount_)}},
                      {{0, 0}, {1, fill_amount_}}, color);
            return;
        case FillMethod::Radial: {
            // A fan from the middle: up to twelve o'clock, round clockwise past the corners it reaches.
            const float end = fill_amount_ * 2 * std::numbers::pi_v<float>;
            // The angle from straight up to the top right corner; the other three mirror it. A
            // square has corners at 45, 135, 225 and 315 degrees.
            const float corner = std::atan2(area.Width(), area.Height());
            const std::array<float, 4> corners{corner, std::numbers::pi_v<float> - corner,
                                               std::numbers::pi_v<float> + corner,
                                               2 * std::numbers::pi_v<float> - corner};
            // Seven is the most a fan needs: the middle, the top, four corners and the end.
            std::array<Vec2, 7> points{};
            std::array<Vec2, 7> shares{};
            size_t count = 0;
            const auto add = [&](Vec2 point) {
                points[count] = point;
                shares[count] = ShareOf(area, point);
                ++count;
            };
            add(area.Center());
            add(Rim(area, 0));
            for (const float angle : corners) {
                // Corners are in rising order, so the rim is walked clockwise. Half of a square
                // ends at 180 degrees and takes the corners at 45 and 135, five points in all.
                if (angle < end) add(Rim(area, angle));
            }
            add(Rim(area, end));
            list.Fan(sprite, std::span(points).first(count), std::span(shares).first(count), color);
            return;
        }
    }
}

}  // namespace engine
