/*
 * Turns a drag on the node into a direction. The pointer handlers bound in Start put the knob
 * right under the pointer and set `draging`; Update then runs DragStep, which pulls the knob back
 * within the radius and reports the angle. Release centres the knob and ends the reports.
 */
#include "foundation/effects/move_stick.h"

#include <cmath>

#include "engine/scene/node.h"
#include "foundation/geometry/paths.h"
#include "foundation/screen/event_trigger.h"
#include "foundation/screen/positions.h"

namespace {

const engine::ComponentType<MoveStick> kType("MoveStick");

}  // namespace

void MoveStick::Start() {
    center = GetNode().Child(0);
    // Measured once, so a later change of the node's width does not alter the reach.
    radius = GetNode().SizeDelta().x * 0.5F;
    dragEvent = [this] { DragStep(); };
    using UtilsExtend::EventTriggerType;
    const auto follow = [this](const auto&) {
        draging = true;
        center->SetLocalPosition(UtilsExtend::CurClickPosition(GetNode(), worldCamera));
    };
    UtilsExtend::OnEvent(GetNode(), EventTriggerType::BeginDrag, follow);
    UtilsExtend::OnEvent(GetNode(), EventTriggerType::Drag, follow);
    UtilsExtend::OnEvent(GetNode(), EventTriggerType::PointerUp, [this](const auto&) {
        draging = false;
        center->SetLocalPosition({});
        if (onEndDrag) onEndDrag();
    });
}

void MoveStick::Update() {
    if (draging && dragEvent) dragEvent();
}

void MoveStick::DragStep() {
    if (!center) return;
    const engine::Vec2 knob = center->LocalPosition();
    // From 0 up to a full turn.
    const float angle = UtilsExtend::AngleByVector({}, knob).EulerZ();
    // Shortening keeps the direction, so the angle still holds: with radius 50, (60, 80) becomes
    // (30, 40).
    if (knob.Length() > radius) center->SetLocalPosition(knob.Normalized() * radius);
    if (onDrag) onDrag(angle);
}
