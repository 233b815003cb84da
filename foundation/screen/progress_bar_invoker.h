#pragma once

#include <functional>
#include <string>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Scrollbar;
class Text;
}  // namespace engine

/// A bar with a text, such as the battle's revival countdown: on a node with a Scrollbar and a child "value" with a
/// Text. A bar whose handle is a filled image shows its size as the fill, as UtilsExtend::SizeTo moves it.
/// `<ProgressBarInvoker/>`.
class ProgressBarInvoker final : public engine::Component {
public:
    /// 0 to 1, at once.
    void SetSize(float size);
    void SetLine(const std::string& line);
    /// Shows `line` and moves the bar to `size` over `delta` seconds, linearly; a later Show stops the move but not
    /// the earlier end. `end` runs after `delta` counted in whole seconds, or at once when `delta` is 0. The move, or
    /// an empty tween when there is none.
    engine::Tween Show(const std::string& line, float size, float delta = 0.2F, std::function<void()> end = {});

private:
    void Start() override { Bind(); }
    void Bind();

    engine::Handle<engine::Text> valeOfText;
    engine::Handle<engine::Scrollbar> barOfProgress;
    bool init = false;
    engine::Tween lastAnimtion;
};
