#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/physics/contacts_2d.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "foundation/screen/progress_bar_invoker.h"

namespace engine {
class Image;
class Node;
class Scrollbar;
class Slider;
class Text;
}  // namespace engine

/// Shows `Object` while its own toggle is on, from the first change on. `<ToggleChange_BottomUI object="path"/>`.
class ToggleChange_BottomUI final : public engine::Component {
private:
    void Configure(const engine::Fields& fields) override;
    void Awake() override;

    engine::Handle<engine::Node> Object;
};

/// Colours `text` by its own toggle's state, from the first change on.
/// `<ToggleTextChange text="Text" on="#ffffff" off="#a89a7c"/>`.
class ToggleTextChange final : public engine::Component {
private:
    void Configure(const engine::Fields& fields) override;
    void Awake() override;

    engine::Color on;
    engine::Color off;
    engine::Handle<engine::Text> text;
};

/// A full-screen image that fades the screen out and in over two seconds. `<FadeHelper/>`.
class FadeHelper final : public engine::Component {
public:
    static constexpr float kSeconds = 2;

    /// Null while there is none.
    static FadeHelper* GetInstance() { return instance; }
    /// To clear, then hidden, then `a`.
    void FadeOut(std::function<void()> a = {});
    /// Shown, then the alpha rises to 255 over the two seconds, so the screen is opaque after the first 1/255 of them
    /// and stays so; then `a`.
    void FadeIn(std::function<void()> a = {});

    /// Where FadeIn takes the alpha: far past opaque, which the renderer draws as opaque.
    static constexpr float kFadeInAlpha = 255;

private:
    void Awake() override;
    void OnDestroy() override;

    static inline FadeHelper* instance = nullptr;
    engine::Handle<engine::Image> img;
};

/// Writes the 2D contacts of its node's collider to the log, as errors so that they stand out: "enter", then "stay" at
/// every physics step, each with the contact's text, and "leave". A tool for laying out colliders.
/// `<Collider2D/><TestClioder/>`.
class TestClioder final : public engine::Component, public engine::ContactHandler2D {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
};

/// Holds the scrollbar of the experience bar below it, its child "Scrollbar", for the screen that fills it.
/// `<ExpBarHelper/>`.
class ExpBarHelper final : public engine::Component {
public:
    /// Null when there is no such bar.
    engine::Scrollbar* Bar() const { return bar.Get(); }

private:
    void Awake() override;

    engine::Handle<engine::Scrollbar> bar;
};

/// An action that a sprite animation sets off, once for each time it is set. On a node that plays a SrcAnimator
/// with frames when the helper starts, the animator's last frame calls it. `<AnimationHelper/>`.
class AnimationHelper final : public engine::Component {
public:
    /// A new helper on `obj` each time, holding `a` and the frames `clips`.
    static AnimationHelper& GetInstance(engine::Node& obj, std::vector<engine::SpritePtr> clips,
                                        std::function<void()> a);
    void SetAction(std::function<void()> a) { action = std::move(a); }
    /// Runs the action when there is one, and drops it.
    void Call();

private:
    void Start() override;

    std::function<void()> action;
    std::vector<engine::SpritePtr> clips;
};

/// The slide-to-fit picture check: the player drags a piece of the picture along a slider onto the gap it was cut
/// from. On a node with a child "bigImg" (the picture) holding "Empty" (the gap, with an image child "color"),
/// "ShowNode" (the piece, with an image child "bigImg") and the slider "Slider". `<CodeMark/>`.
class CodeMark final : public engine::Component {
public:
    /// How far from the gap, in units, a release still fits.
    static constexpr float kFitUnits = 5;
    /// The gap lies between these shares of the picture's free width from its middle.
    static constexpr float kGapLeast = -0.3F;
    static constexpr float kGapMost = 0.5F;
    static constexpr float kReturnSeconds = 0.2F;

    /// Cuts a new gap at a random place, in a random colour, and runs `rightAction` once the piece is released on it.
    /// With `sp2` the picture becomes that sprite first.
    void Check(std::function<void()> rightAction, engine::SpritePtr sp2 = nullptr);
    /// Shows `sp2` in the picture and in the piece.
    void ChangeImg(const engine::SpritePtr& sp2);

    /// Where the gap stands from the picture's middle; where the piece stands.
    float GapOffset() const;
    float PieceOffset() const { return offset; }

private:
    void Awake() override;
    void Slide(float value);
    void Release();

    engine::Handle<engine::Image> bigImg;
    engine::Handle<engine::Image> bigImgShow;
    engine::Handle<engine::Image> emptyColor;
    engine::Handle<engine::Node> emptyMarkNode;
    engine::Handle<engine::Node> showNode;
    engine::Handle<engine::Slider> slider;
    engine::Vec2 sizeRect;
    float offset = 0;
    std::function<void()> rightAction;
    std::function<void(float)> valChangeAction;
};
