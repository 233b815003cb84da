#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace engine {

class Visual;

/// What every control shares: whether it takes input, and how its target graphic shows the pointer. In a template:
/// `interactable="true" target="Background" transition="color" highlighted="#f5f5f5" pressed="#c8c8c8"
/// disabled="#80808080"`, or `transition="sprite" pressed-sprite="prefab_p/theme/button_jade_pressed"`. The target
/// is the node's own visual unless one is named.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    enum class Transition { None, Color, Sprite };

    /// Whether it takes input. A control that is not shows its disabled look.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable and live.
    bool TakesInput() const { return interactable_ && ActiveAndEnabled(); }

    State CurrentState() const;

    Visual* TargetGraphic() const { return target_.Get(); }
    /// Its present colour counts as the normal one, which the tints multiply.
    void SetTargetGraphic(Visual* target);

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition);
    /// The tints of the colour transition, from normal to disabled.
    void SetTints(Color normal, Color highlighted, Color pressed, Color disabled);
    /// The sprites of the sprite transition, as paths. An empty one keeps the normal sprite.
    void SetSprites(std::string highlighted, std::string pressed, std::string disabled);

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    /// A subclass that overrides these calls them.
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Whether it shows itself highlighted though no pointer is over it: a field while it has the keyboard.
    virtual bool Selected() const { return false; }
    /// Shows the state as it is now.
    void Refresh();
    /// Whether a press is held on it.
    bool Pressed() const { return pressed_ > 0; }

private:
    void ApplyColor(State state);
    void ApplySprite(State state);

    Handle<Visual> target_;
    Transition transition_ = Transition::Color;
    Color tints_[4] = {{1, 1, 1, 1}, {0.96F, 0.96F, 0.96F, 1}, {0.78F, 0.78F, 0.78F, 1}, {0.6F, 0.6F, 0.6F, 0.6F}};
    std::string sprites_[4];
    /// The target's own colour and sprite, which the transitions start from.
    Color base_color_;
    SpritePtr normal_sprite_;
    bool captured_ = false;
    bool interactable_ = true;
    bool hovered_ = false;
    /// Pointers that hold it down.
    int pressed_ = 0;
};

}  // namespace engine
