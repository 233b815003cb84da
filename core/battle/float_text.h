#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/battle/float_glyphs.h"
#include "engine/assets/sprite.h"
#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace battle {

/// Numbers of digit sprites that rise from a point of the screen and vanish: healing, damage, a miss and the
/// paralysis word (the template "battle/floatText"). The sprites come from the template:
/// `<FloatText increase-img="…ten paths…" critical-img="…" desc-img="…" desc="…" incr="…" miss="…" mabi="…"/>`.
/// Its node holds four hidden children that each number is copied from: "numberList", the row that rises, and
/// "img", "fuhao" and "textSize", a digit, a sign and a word, each with an Image. The node survives scene loads.
class FloatText final : public engine::Component {
public:
    /// The component that woke last; null when there is none.
    static FloatText* GetInstance();

    /// A plus sign and the digits of `cure`; a minus sign in `cure` is not shown. `at` is a world position.
    void NewCureFloat(int32_t cure, engine::Vec2 at);
    /// A minus sign and the digits of `dmg`, or the miss word when `dmg` is 0.
    void NewDmgFloat(int32_t dmg, bool critical, engine::Vec2 at);
    /// The paralysis word for state 1; for any other state an empty row, which rises all the same.
    void SetStateText(int32_t state, engine::Vec2 at);

    /// The digit's value for '0' to '9', -1 for any other character.
    static int GetIndex(char c) { return battle::GetIndex(c); }

protected:
    void Configure(const engine::Fields& fields) override;
    void CopyState(const engine::Component& source) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using Digits = std::array<engine::SpritePtr, 10>;

    /// Builds one rising row; whatever fails on the way leaves nothing behind and goes no further than the log.
    void Rise(const std::vector<FloatGlyph>& glyphs, engine::Vec2 at, FloatRise rise);
    void AddGlyph(engine::Node& row, const FloatGlyph& glyph) const;

    Digits increaseImg_;
    Digits criticalImg_;
    Digits descImg_;
    engine::SpritePtr desc_;
    engine::SpritePtr incr_;
    engine::SpritePtr miss_;
    engine::SpritePtr mabi_;

    engine::Handle<engine::Node> group_;
    engine::Handle<engine::Node> img_;
    engine::Handle<engine::Node> fuhao_;
    engine::Handle<engine::Node> font_;
};

}  // namespace battle
