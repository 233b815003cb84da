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
    /// Reads the pointer through the main camera, for a stick that stands in the world.
    void SetWorldCamera(bool on) { worldCamera = on; }

private:
    void Start() override;
    void Update() override;
    /// Holds the knob within the radius and reports its direction.
    void DragStep();

    float radius = 0;
    std::function<void(float)> onDrag;
    std::function<void()> onEndDrag;
    bool draging = false;
    bool worldCamera = false;
    /// What runs every frame while the stick is dragged: DragStep, once the stick has started.
    std::function<void()> dragEvent;
    engine::Handle<engine::Node> center;
};
