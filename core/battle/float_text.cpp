/*
 * Shows battle numbers as rows of sprites that rise and are then destroyed. Configure loads the
 * sprites, Awake publishes the component as the shared instance, and Start finds the child nodes
 * that serve as patterns. The public calls turn a value into glyphs and hand them to Rise, which
 * copies a row, fills it glyph by glyph and starts the tween. A missing pattern or sprite throws
 * while the row is built, and Rise contains that failure.
 */
#include "core/battle/float_text.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace battle {
namespace {

const engine::ComponentType<FloatText> kType("FloatText");

// Set by Awake and cleared by OnDestroy; it does not own the component.
FloatText* instance = nullptr;

/// Null, with a warning, for an unknown path; a glyph without its sprite is refused when a number is built.
engine::SpritePtr SpriteAt(const std::string& path) {
    if (path.empty()) return nullptr;
    engine::SpritePtr sprite = engine::FindSprite(path);
    if (!sprite) engine::log::Warning("FloatText: no sprite {}", path);
    return sprite;
}

void ReadSprite(const engine::Fields& fields, std::string_view name, engine::SpritePtr& sprite) {
    // An absent field leaves the sprite as it was.
    if (fields.Has(name)) sprite = SpriteAt(fields.Get<std::string>(name));
}

/// Ten sprite paths apart by spaces, for the digits 0 to 9.
template <typename Digits>
void ReadDigits(const engine::Fields& fields, std::string_view name, Digits& digits) {
    if (!fields.Has(name)) return;
    std::istringstream paths(fields.Get<std::string>(name));
    std::vector<std::string> found;
    for (std::string path; paths >> path;) found.push_back(path);
    // The loop below reads one path for each slot, so a shorter list must not reach it.
    if (found.size() != digits.size()) fields.Fail(name, "needs ten sprites, for 0 to 9");
    for (size_t digit = 0; digit < digits.size(); ++digit) digits[digit] = SpriteAt(found[digit]);
}

engine::Node& Source(const engine::Handle<engine::Node>& node, const char* name) {
    // Also reached when a number is asked for before Start has filled the handles.
    if (!node) throw std::runtime_error(std::string("no child ") + name + " to copy");
    return *node;
}

/// A shown copy of `source` in `row` with `sprite` at its own size.
void AddCopy(engine::Node& row, const engine::Handle<engine::Node>& source, const char* name,
             const engine::SpritePtr& sprite) {
    if (!sprite) throw std::runtime_error(std::string("a sprite for ") + name + " is missing");
    engine::Node& copy = engine::Instantiate(Source(source, name), row);
    auto& image = copy.Get<engine::Image>();
    image.SetSprite(sprite);
    image.SetNativeSize();
    // The pattern children are hidden, so the copy has to be switched on itself.
    copy.SetActive(true);
}

}  // namespace

FloatText* FloatText::GetInstance() {
    return instance;
}

void FloatText::NewCureFloat(int32_t cure, engine::Vec2 at) {
    Rise(CureGlyphs(cure), at, kCureRise);
}

void FloatText::NewDmgFloat(int32_t dmg, bool critical, engine::Vec2 at) {
    Rise(DamageGlyphs(dmg, critical), at, kDamageRise);
}

void FloatText::SetStateText(int32_t state, engine::Vec2 at) {
    Rise(StateGlyphs(state), at, kStateRise);
}

void FloatText::Configure(const engine::Fields& fields) {
    ReadDigits(fields, "increase-img", increaseImg_);
    ReadDigits(fields, "critical-img", criticalImg_);
    ReadDigits(fields, "desc-img", descImg_);
    ReadSprite(fields, "desc", desc_);
    ReadSprite(fields, "incr", incr_);
    ReadSprite(fields, "miss", miss_);
    ReadSprite(fields, "mabi", mabi_);
}

// Copies the sprites alone; the node handles are left to Start, which looks them up under the
// copy's own node.
void FloatText::CopyState(const engine::Component& source) {
    // The cast is unchecked: the source has to be a FloatText.
    const auto& other = static_cast<const FloatText&>(source);
    increaseImg_ = other.increaseImg_;
    criticalImg_ = other.criticalImg_;
    descImg_ = other.descImg_;
    desc_ = other.desc_;
    incr_ = other.incr_;
    miss_ = other.miss_;
    mabi_ = other.mabi_;
}

void FloatText::Awake() {
    instance = this;
    GetNode().SetParent(engine::TheScenes().Persistent());
}

void FloatText::Start() {
    const engine::Node& node = GetNode();
    group_ = node.Find("numberList");
    img_ = node.Find("img");
    fuhao_ = node.Find("fuhao");
    font_ = node.Find("textSize");
}

void FloatText::OnDestroy() {
    // When a newer component has already woken, the end of the older one must not clear the newer
    // one's pointer.
    if (instance == this) instance = nullptr;
}

void FloatText::Rise(const std::vector<FloatGlyph>& glyphs, engine::Vec2 at, FloatRise rise) {
    // Declared outside the guarded block so that a half-built row can still be reached and
    // destroyed after a failure.
    engine::Handle<engine::Node> row;
    const bool built = engine::log::Guard("FloatText", [&] {
        row = engine::Instantiate(Source(group_, "numberList"), GetNode());
        row->SetWorldPosition(at);
        for (const FloatGlyph& glyph : glyphs) AddGlyph(*row, glyph);
        // Shown only once its glyphs are all in place.
        row->SetActive(true);
        const engine::Tween move =
            engine::tween::Move(*row, at + engine::Vec2{0, kFloatRiseUnits}, rise.seconds).OnComplete([row] {
                // The handle is tested because the row may be gone before the tween completes.
                if (row) row->Destroy();
            });
        if (rise.linear) move.SetEase(engine::Ease::Linear);
    });
    if (!built && row) row->Destroy();
}

void FloatText::AddGlyph(engine::Node& row, const FloatGlyph& glyph) const {
    switch (glyph.kind) {
        case FloatGlyph::Kind::Plus: return AddCopy(row, fuhao_, "fuhao", incr_);
        case FloatGlyph::Kind::Minus: return AddCopy(row, fuhao_, "fuhao", desc_);
        // at() throws on a digit outside 0 to 9, which ends in Rise's guard like a missing sprite.
        case FloatGlyph::Kind::HealDigit: return AddCopy(row, img_, "img", increaseImg_.at(glyph.digit));
        case FloatGlyph::Kind::CriticalDigit: return AddCopy(row, img_, "img", criticalImg_.at(glyph.digit));
        case FloatGlyph::Kind::DamageDigit: return AddCopy(row, img_, "img", descImg_.at(glyph.digit));
        case FloatGlyph::Kind::Miss: return AddCopy(row, font_, "textSize", miss_);
        case FloatGlyph::Kind::Paralysis: return AddCopy(row, font_, "textSize", mabi_);
    }
}

}  // namespace battle
