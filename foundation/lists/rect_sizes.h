#pragma once

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

/// Sizes of a node's rectangle that keep its pivot where it is, whatever its anchors.
namespace RectTransformExtensions {

float GetHeight(const engine::Node& rect);
float GetWidth(const engine::Node& rect);
void SetSizeDelta(engine::Node& rect, engine::Vec2 newSize);
void SetHeight(engine::Node& rect, float height);
void SetWidth(engine::Node& rect, float width);

}  // namespace RectTransformExtensions
