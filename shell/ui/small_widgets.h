#pragma once

#include <functional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Node;
class Scrollbar;
class Text;
}  // namespace engine

/// A bar with a text, such as the battle's revival countdown: on a node with a Scrollbar and a child "value" with a
/// Text. `<ProgressBarInvoker/>`.
class ProgressBarInvoker final : public engine::Component {
public:
    /// 0 to 1, at once.
    void SetSize(float size);
    void SetLine(const std::string& line);
    /// Shows `line` and moves the bar to `size` over `delta` seconds; a later Show stops the move but not the earlier
    /// end. `end` runs after `delta` counted in whole seconds, or at once when `delta` is 0. The move, or an empty
    /// tween when there is none.
    engine::Tween Show(const std::string& line, float size, float delta = 0.2F, std::function<void()> end = {});

private:
    void Start() override { Bind(); }
    void Bind();

    engine::Handle<engine::Text> valeOfText;
    engine::Handle<engine::Scrollbar> barOfProgress;
    engine::Tween lastAnimtion;
};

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
    /// Shown, to opaque, then `a`.
    void FadeIn(std::function<void()> a = {});

private:
    void Awake() override;
    void OnDestroy() override;

    static inline FadeHelper* instance = nullptr;
    engine::Handle<engine::Image> img;
};
