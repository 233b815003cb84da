/*
 * Keeps a control's hover, press and interactable state and shows it on a target graphic by tint
 * or by sprite. Pointer handlers and setters change the state and then call Refresh, which derives
 * one State from it and passes that to ApplyColor and ApplySprite; the transition decides which of
 * the two acts. Both start from the look captured from the target at the first Refresh, so that
 * look must be put back before the target or the transition changes.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

constexpr std::string_view kStateNames[] = {"normal", "highlighted", "pressed", "disabled"};

}  // namespace

void Selectable::SetInteractable(bool interactable) {
    if (std::exchange(interactable_, interactable) == interactable) return;
    // Presses held now are forgotten, so the control doesn't come back pressed when it is made
    // interactable again.
    if (!interactable) pressed_ = 0;
    Refresh();
}

// The order of the tests is the priority. A press that has slid off the control shows as normal,
// or as highlighted if it is selected, until the pointer returns.
Selectable::State Selectable::CurrentState() const {
    if (!interactable_) return State::Disabled;
    if (pressed_ > 0 && hovered_) return State::Pressed;
    if (hovered_ || Selected()) return State::Highlighted;
    return State::Normal;
}

void Selectable::SetTargetGraphic(Visual* target) {
    if (target_.Get() == target) return;
    // Hand the old target back its own looks.
    if (captured_) {
        ApplyColor(State::Normal);
        ApplySprite(State::Normal);
    }
    target_ = target;
    // Makes Refresh capture the new target's look instead of tinting it with the old one's colour.
    captured_ = false;
    Refresh();
}

void Selectable::SetTransition(Transition transition) {
    // Must run before the new transition is stored, since each Apply method does nothing unless
    // its own transition is set.
    if (captured_) {
        ApplyColor(State::Normal);
        ApplySprite(State::Normal);
    }
    transition_ = transition;
    Refresh();
}

void Selectable::SetTints(Color normal, Color highlighted, Color pressed, Color disabled) {
    tints_[0] = normal;
    tints_[1] = highlighted;
    tints_[2] = pressed;
    tints_[3] = disabled;
    Refresh();
}

void Selectable::SetSprites(std::string highlighted, std::string pressed, std::string disabled) {
    sprites_[1] = std::move(highlighted);
    sprites_[2] = std::move(pressed);
    sprites_[3] = std::move(disabled);
    Refresh();
}

void Selectable::OnPointerEnter(const PointerEvent& /*event*/) {
    hovered_ = true;
    Refresh();
}

void Selectable::OnPointerExit(const PointerEvent& /*event*/) {
    hovered_ = false;
    Refresh();
}

void Selectable::OnPointerDown(const PointerEvent& /*event*/) {
    if (!TakesInput()) return;
    ++pressed_;
    Refresh();
}

void Selectable::OnPointerUp(const PointerEvent& /*event*/) {
    // The count may already be zero, as disabling the control clears it while a pointer is still
    // down.
    if (pressed_ > 0) --pressed_;
    Refresh();
}

void Selectable::Configure(const Fields& fields) {
    fields.Read("interactable", interactable_);
    fields.Read("target", target_);
    fields.Read("transition", transition_,
                {{"none", Transition::None}, {"color", Transition::Color}, {"sprite", Transition::Sprite}});
    for (size_t state = 0; state < std::size(kStateNames); ++state) {
        fields.Read(kStateNames[state], tints_[state]);
        // The normal state has no sprite attribute, because its sprite is the one captured from
        // the target.
        if (state > 0) fields.Read(std::string(kStateNames[state]) + "-sprite", sprites_[state]);
    }
}

void Selectable::CopyState(const Component& source) {
    const auto& other = static_cast<const Selectable&>(source);
    interactable_ = other.interactable_;
    transition_ = other.transition_;
    std::copy(std::begin(other.tints_), std::end(other.tints_), std::begin(tints_));
    std::copy(std::begin(other.sprites_), std::end(other.sprites_), std::begin(sprites_));
}

void Selectable::Awake() {
    if (!target_) {
        for (const auto& component : GetNode().Components()) {
            if (Visual* visual = component->AsVisual()) {
                target_ = visual;
                break;
            }
        }
    }
}

void Selectable::OnEnable() {
    Refresh();
}

void Selectable::OnDisable() {
    hovered_ = false;
    pressed_ = 0;
    Refresh();
}

void Selectable::Refresh() {
    Visual* target = target_.Get();
    if (!target) return;
    // Captured once, before the first tint. Reading the colour again later would tint a tinted
    // colour: 0.78 twice gives about 0.61.
    if (!captured_) {
        base_color_ = target->GetColor();
        if (const auto* image = dynamic_cast<const Image*>(target)) normal_sprite_ = image->GetSprite();
        captured_ = true;
    }
    // A control that is switched off shows its plain look, unless it is also not interactable,
    // which keeps the disabled look.
    const State state = ActiveAndEnabled() || !interactable_ ? CurrentState() : State::Normal;
    ApplyColor(state);
    ApplySprite(state);
}

void Selectable::ApplyColor(State state) {
    Visual* target = target_.Get();
    if (!target || transition_ != Transition::Color) return;
    target->SetColor(base_color_ * tints_[static_cast<int>(state)]);
}

void Selectable::ApplySprite(State state) {
    auto* image = dynamic_cast<Image*>(target_.Get());
    if (!image || transition_ != Transition::Sprite) return;
    const std::string& path = sprites_[static_cast<int>(state)];
    SpritePtr sprite = path.empty() ? normal_sprite_ : FindSprite(path);
    // A path that finds no sprite falls back to the normal one.
    if (!sprite && !path.empty()) sprite = normal_sprite_;
    if (image->GetSprite() != sprite) image->SetSprite(sprite);
}

}  // namespace engine
