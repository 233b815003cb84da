/*
 * Gives small scene components their behaviour: collision logs, toggles that switch an object or a
 * text's colour, an image fader, a hook for the end of an animation and a slider puzzle. Configure
 * reads fields from the scene, Awake looks up nodes and binds listeners, and the constants at the
 * end name the types for the engine. Callbacks that touch a component hold a handle and test it,
 * since the component may be gone by then. In the puzzle, Check sets the gap, Slide moves the
 * piece and Release judges where it was let go.
 */
#include "shell/ui/small_widgets.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/tween/graphic_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/effects/src_animator.h"
#include "foundation/random/random_values.h"
#include "foundation/screen/event_trigger.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

void TestClioder::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::log::Error("enter{}", collision.ToString());
}

void TestClioder::OnCollisionStay2D(const engine::Collision2D& collision) {
    engine::log::Error("stay{}", collision.ToString());
}

void TestClioder::OnCollisionExit2D(const engine::Collision2D& /*collision*/) {
    engine::log::Error("leave");
}

void ToggleChange_BottomUI::Configure(const engine::Fields& fields) {
    fields.Read("object", Object);
}

void ToggleChange_BottomUI::Awake() {
    if (auto* toggle = GetNode().GetComponent<engine::Toggle>()) {
        engine::Handle<ToggleChange_BottomUI> self(*this);
        toggle->on_value_changed.Add(
            [self](bool isOn) {
                // Awake does not apply the toggle's present state, so the object stays as the
                // scene laid it out until the first change.
                if (self && self->Object) self->Object->SetActive(isOn);
            },
            *this);
    }
}

void ToggleTextChange::Configure(const engine::Fields& fields) {
    fields.Read("on", on);
    fields.Read("off", off);
    fields.Read("text", text);
}

void ToggleTextChange::Awake() {
    if (auto* toggle = GetNode().GetComponent<engine::Toggle>()) {
        engine::Handle<ToggleTextChange> self(*this);
        toggle->on_value_changed.Add(
            [self](bool isOn) {
                if (self && self->text) self->text->SetColor(isOn ? self->on : self->off);
            },
            *this);
    }
}

void FadeHelper::Awake() {
    img = GetNode().GetComponent<engine::Image>();
    instance = this;
}

void FadeHelper::OnDestroy() {
    // Only the current holder clears the pointer. If a new fader wakes before the old one is
    // destroyed, the old one must not wipe out its successor.
    if (instance == this) instance = nullptr;
}

void FadeHelper::FadeOut(std::function<void()> a) {
    // Without an image nothing fades and `a` does not run.
    if (!img) return;
    engine::Handle<FadeHelper> self(*this);
    engine::tween::Fade(*img, 0, kSeconds).SetEase(engine::Ease::Linear).OnComplete([self, a = std::move(a)] {
        if (self) self->GetNode().SetActive(false);
        if (a) a();
    });
}

void FadeHelper::FadeIn(std::function<void()> a) {
    if (!img) return;
    // FadeOut leaves the node inactive, so it is switched on again before the tween.
    GetNode().SetActive(true);
    engine::tween::Fade(*img, kFadeInAlpha, kSeconds).SetEase(engine::Ease::Linear).OnComplete(std::move(a));
}

void ExpBarHelper::Awake() {
    bar = Utils::Find<engine::Scrollbar>(GetNode(), "Scrollbar");
}

// Adds a helper at each call and does not look for an earlier one. The action is read only when a
// pass ends, so it may be set after the component is added.
AnimationHelper& AnimationHelper::GetInstance(engine::Node& obj, std::vector<engine::SpritePtr> clips,
                                              std::function<void()> a) {
    auto& helper = obj.AddComponent<AnimationHelper>();
    helper.action = std::move(a);
    helper.clips = std::move(clips);
    return helper;
}

void AnimationHelper::Call() {
    if (!action) return;
    // Dropped first, so that an action may set the next one.
    const std::function<void()> run = std::move(action);
    // A moved-from std::function is in an unspecified state, so it is emptied outright for the
    // test at the top of Call.
    action = nullptr;
    run();
}

void AnimationHelper::Start() {
    auto* animator = GetNode().GetComponent<SrcAnimator>();
    // Without frames the animator would run the action at once rather than at the end of a pass.
    if (!animator || animator->ClipsCount() == 0) return;
    engine::Handle<AnimationHelper> self(*this);
    animator->OnComplete(
        [self] {
            if (self) self->Call();
        },
        false);
}

void CodeMark::Awake() {
    engine::Node* picture = GetNode().Find("bigImg");
    if (!picture) {
        engine::log::Error("CodeMark on {} has no picture bigImg", GetNode().Name());
        return;
    }
    bigImg = picture->GetComponent<engine::Image>();
    emptyMarkNode = Utils::Find(*picture, "Empty");
    emptyColor = Utils::Find<engine::Image>(*picture, "Empty/color");
    bigImgShow = Utils::Find<engine::Image>(*picture, "ShowNode/bigImg");
    showNode = Utils::Find(*picture, "ShowNode");
    slider = Utils::Find<engine::Slider>(*picture, "Slider");
    // The puzzle needs all three of these. The colour and the pictures are optional and are tested
    // where they are used.
    if (!showNode || !slider || !emptyMarkNode) return;
    // The room the piece has to move in: a picture 600 wide and a piece 100 wide leave 500.
    sizeRect = picture->Size() - showNode->Size();

    engine::Handle<CodeMark> self(*this);
    slider->on_value_changed.Add(
        [self](float value) {
            if (self) self->Slide(value);
        },
        *this);
    // The listener is not told of this reset, so the piece is placed by the direct call that
    // follows.
    slider->SetValueWithoutNotify(0);
    Slide(0);
    UtilsExtend::OnEvent(slider->GetNode(), UtilsExtend::EventTriggerType::PointerUp,
                         [self](const engine::PointerEvent&) {
                             if (self) self->Release();
                         });
}

void CodeMark::Slide(float value) {
    // Counts from the middle: with a room of 500, a value of 0 gives -250, 0.5 gives 0 and 1 gives
    // 250.
    offset = (value - 0.5F) * sizeRect.x;
    if (showNode) showNode->SetLocalPosition({offset, showNode->LocalPosition().y});
}

// The order matters: valChangeAction judges the offset and may set rightAction, then the slider
// starts back, and last the success action runs if there is one.
void CodeMark::Release() {
    if (valChangeAction) valChangeAction(offset);
    if (slider) {
        engine::Handle<engine::Slider> held = slider;
        engine::tween::Value(*slider, slider->Value(), 0, kReturnSeconds, [held](float value) {
            // SetValue notifies the listener, so Slide carries the piece back along with the
            // slider.
            if (held) held->SetValue(value);
        });
    }
    // Taken out before the call, so one fit acts once and the action may call Check for another
    // round.
    const std::function<void()> fitted = std::move(rightAction);
    rightAction = nullptr;
    if (fitted) fitted();
}

void CodeMark::ChangeImg(const engine::SpritePtr& sp2) {
    if (bigImg) bigImg->SetSprite(sp2);
    if (bigImgShow) bigImgShow->SetSprite(sp2);
}

float CodeMark::GapOffset() const {
    return emptyMarkNode ? emptyMarkNode->LocalPosition().x : 0;
}

void CodeMark::Check(std::function<void()> onFit, engine::SpritePtr sp2) {
    if (sp2) ChangeImg(sp2);
    if (emptyColor) {
        emptyColor->SetColor({UtilsExtend::RandomRange(0.0F, 1.0F), UtilsExtend::RandomRange(0.0F, 1.0F),
                              UtilsExtend::RandomRange(0.0F, 1.0F), 1});
    }
    // The gap is measured on the same scale as `offset`. With a room of 500, a factor of 0.3 would
    // put it at 150, which the slider reaches at 150 / 500 + 0.5 = 0.8.
    const float x = sizeRect.x * UtilsExtend::RandomRange(kGapLeast, kGapMost);
    if (emptyMarkNode) {
        const engine::Vec2 gap{x, emptyMarkNode->LocalPosition().y};
        emptyMarkNode->SetLocalPosition(gap);
        // The piece's own picture moves the other way, so that over the gap it shows what the gap hides.
        if (bigImgShow) bigImgShow->GetNode().SetLocalPosition(-gap);
    }
    engine::Handle<CodeMark> self(*this);
    // Replaces the judgement of the round before. The gap's x is captured by value, so it stays
    // that of this round.
    valChangeAction = [self, x, fit = std::move(onFit)](float released) {
        // A fit is only noted here, for Release to run after the slider has started back. A miss
        // notes nothing, and the same gap stays for another try.
        if (self && std::abs(x - released) <= kFitUnits) self->rightAction = fit;
    };
}

namespace {
const engine::ComponentType<TestClioder> kTestClioder("TestClioder");
const engine::ComponentType<ToggleChange_BottomUI> kBottom("ToggleChange_BottomUI");
const engine::ComponentType<ToggleTextChange> kTextChange("ToggleTextChange");
const engine::ComponentType<FadeHelper> kFade("FadeHelper");
const engine::ComponentType<ExpBarHelper> kExpBar("ExpBarHelper");
const engine::ComponentType<AnimationHelper> kAnimation("AnimationHelper");
const engine::ComponentType<CodeMark> kCodeMark("CodeMark");
}  // namespace
