#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

/// Texts that rise from the node, grow for a moment, fade and go back to a pool that all of these share.
class FlyText final : public engine::Component {
public:
    static constexpr float kSeconds = 0.8F;
    /// How far a text grows when it appears.
    static constexpr engine::Vec2 textPunchScale{0.012F, 0.012F};

    /// The template of one text, and where the texts go. Without a parent nothing is shown.
    void Set(engine::Handle<engine::Node> textTemplate, engine::Handle<engine::Node> parent);

    /// Null without a parent.
    engine::Text* GetHitText();
    static void PutHitText(engine::Text& text);
    void TextFly(const std::string& line, engine::Color color);

    static size_t PoolSize();
    const engine::Handle<engine::Node>& Template() const { return textTemplate; }

private:
    /// `<FlyText template="hit" parent="texts"/>`, paths from the node.
    void Configure(const engine::Fields& fields) override;

    engine::Handle<engine::Node> textTemplate;
    engine::Handle<engine::Node> parent;
};
