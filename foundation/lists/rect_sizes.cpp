#include "foundation/lists/rect_sizes.h"

#include "engine/scene/node.h"

namespace RectTransformExtensions {

float GetHeight(const engine::Node& rect) {
    return rect.Size().y;
}

float GetWidth(const engine::Node& rect) {
    return rect.Size().x;
}

void SetSizeDelta(engine::Node& rect, engine::Vec2 newSize) {
    const engine::Vec2 change = newSize - rect.Size();
    const engine::Vec2 pivot = rect.Pivot();
    rect.SetOffsets(rect.OffsetMin() - change * pivot, rect.OffsetMax() + change * (engine::Vec2{1, 1} - pivot));
}

void SetHeight(engine::Node& rect, float height) {
    SetSizeDelta(rect, {GetWidth(rect), height});
}

void SetWidth(engine::Node& rect, float width) {
    SetSizeDelta(rect, {width, GetHeight(rect)});
}

}  // namespace RectTransformExtensions
