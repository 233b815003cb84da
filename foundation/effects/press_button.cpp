/*
 * Repeats an action while a button is held. The pointer handlers only switch `onpree` and run the
 * down and up actions; Update does the repeating, timed by the clock.
 */
#include "foundation/effects/press_button.h"

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "foundation/screen/event_trigger.h"
#include "foundation/time/calendar.h"

namespace {

constexpr float kPunchShare = 0.1F;
constexpr int kVibrato = 10;

const engine::ComponentType<BtnPress> kType("BtnPress");

}  // namespace

void BtnPress::Configure(const engine::Fields& fields) {
    int gap = static_cast<int>(gapMills);
    fields.Read("gap", gap);
    gapMills = gap;
}

void BtnPress::Awake() {
    // Taken before any punch, as the scale each punch returns to.
    oldScale = GetNode().Scale();
    Bind();
}

void BtnPress::ResetEvent() {
    onpree = false;
    // Cancel before binding, or the new handlers would go too. The stored actions survive, as
    // handlers look them up when they run.
    UtilsExtend::EventCancel(GetNode());
    Bind();
}

void BtnPress::Bind() {
    using UtilsExtend::EventTriggerType;
    UtilsExtend::OnEvent(GetNode(), EventTriggerType::PointerDown, [this](const auto&) {
        onpree = true;
        if (down) down();
    });
    UtilsExtend::OnEvent(GetNode(), EventTriggerType::PointerUp, [this](const auto&) {
        onpree = false;
        if (up) up();
    });
    UtilsExtend::OnEvent(GetNode(), EventTriggerType::Drop, [this](const auto&) { onpree = false; });
}

void BtnPress::Update() {
    if (!onpree) return;
    const int64_t now = UtilsExtend::CurTimeOfMills();
    // `last` starts at 0, so the first press passes, and it survives release: with a gap of 300,
    // pressing again after 100 ms waits out the rest.
    if (now - last <= gapMills) return;
    last = now;
    const engine::Handle<engine::Node> node(GetNode());
    const engine::Vec2 scale = oldScale;
    // Lasts half the gap in seconds, 0.15 for 300 ms, to finish before the next punch.
    engine::tween::PunchScale(GetNode(), oldScale * kPunchShare, static_cast<float>(gapMills) / 2000, kVibrato, 1)
        .OnComplete([node, scale] {
            if (node) node->SetScale(scale);
        });
    if (press) press();
}
