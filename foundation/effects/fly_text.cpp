/*
 * Shows short texts that fly up from a node and are then reused. TextFly takes a text from
 * GetHitText, places it and starts two tweens side by side: a punch that leads into a fade, and a
 * move whose end hands the text to PutHitText. The pool is one static queue, so a text made by one
 * component may later be flown by another.
 */
#include "foundation/effects/fly_text.h"

#include <deque>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace {

constexpr engine::Vec2 kStartOffset{0, 10};
constexpr engine::Vec2 kEndOffset{20, 50};
// Shares of kSeconds: the punch takes 0.24 s and the fade 0.48 s, so the fade ends at 0.72 s,
// before the move pools the text at 0.8 s.
constexpr float kPunchShare = 0.3F;
constexpr float kFadeShare = 0.6F;
constexpr float kFadedAlpha = 0.001F;
constexpr int kVibrato = 10;

std::deque<engine::Handle<engine::Text>>& textPool() {
    static std::deque<engine::Handle<engine::Text>> pool;
    return pool;
}

const engine::ComponentType<FlyText> kType("FlyText");

}  // namespace

void FlyText::Configure(const engine::Fields& fields) {
    fields.Read("template", textTemplate);
    fields.Read("parent", parent);
}

void FlyText::Set(engine::Handle<engine::Node> text_template, engine::Handle<engine::Node> text_parent) {
    textTemplate = text_template;
    parent = text_parent;
}

engine::Text* FlyText::GetHitText() {
    if (!parent) return nullptr;
    auto& pool = textPool();
    while (!pool.empty()) {
        const engine::Handle<engine::Text> text = pool.front();
        pool.pop_front();
        // Texts whose node has gone with its screen are dropped.
        if (!text) continue;
        // The text may last have flown under another component's parent.
        text->GetNode().SetParent(*parent);
        text->GetNode().SetActive(true);
        return text.Get();
    }
    // The template is needed only when the pool has no live text left.
    if (!textTemplate) return nullptr;
    return engine::Instantiate(*textTemplate, *parent).GetComponentInChildren<engine::Text>();
}

void FlyText::PutHitText(engine::Text& text) {
    text.GetNode().SetActive(false);
    // Put a text back once per flight; a second entry would hand the same text to two flights.
    textPool().emplace_back(text);
}

size_t FlyText::PoolSize() {
    return textPool().size();
}

void FlyText::TextFly(const std::string& line, engine::Color color) {
    engine::Text* const text = GetHitText();
    if (!text) return;
    text->SetText(line);
    text->SetColor(color);
    engine::Node& node = text->GetNode();
    const engine::Vec2 origin = GetNode().LocalPosition();
    // From a node at (100, 100) the text flies from (100, 110) to (120, 150).
    node.SetLocalPosition(origin + kStartOffset);

    // The node may be destroyed in flight, so the callbacks hold a handle and check it.
    const engine::Handle<engine::Text> handle(*text);
    engine::tween::PunchScale(node, FlyText::textPunchScale, kPunchShare * kSeconds, kVibrato, 1).OnComplete([handle] {
        if (!handle) return;
        engine::tween::Value(*handle, handle->Alpha(), kFadedAlpha, kFadeShare * kSeconds,
                             [handle](float alpha) { handle->SetAlpha(alpha); });
    });
    engine::tween::LocalMove(node, origin + kEndOffset, kSeconds).OnComplete([handle] {
        if (handle) PutHitText(*handle);
    });
}
