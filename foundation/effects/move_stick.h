#pragma once

#include <functional>

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

/// An on-screen stick: its first child is the knob, held within half the node's width. While it is dragged it
/// reports the knob's direction every frame in degrees, 0 to the right and 90 up.
class MoveStick final : public engine::Component {
public:
    void OnDrag(std::function<void(float)> action) { onDrag = std::move(action); }
    void OnEndDrag(std::function<void()> action) { onEndDrag = std::move(action); }
    float GetRadius() const { return radius; }

private:
    void Start() override;
    void Update() override;

    float radius = 0;
    std::function<void(float)> onDrag;
    std::function<void()> onEndDrag;
    bool draging = false;
    engine::Handle<engine::Node> center;
};
