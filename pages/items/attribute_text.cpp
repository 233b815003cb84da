/*
 * Turns an attribute record into display text, either as one string joined by a splitter or as one
 * row node per value. Both forms walk the same constant table, whose order is the display order,
 * and skip fields that are 0. They build each entry through the same helper, so the string and the
 * rows agree in label, value and unit. Nothing is kept between calls; the row form changes only
 * the container it is given.
 */
#include "pages/items/attribute_text.h"

#include <array>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "foundation/screen/child_lists.h"

namespace extendItemShowCell {
namespace {

// The pointer to member lets one loop read each field by its table entry, so showing another
// attribute takes a new entry in kShown and no new code.
struct Shown {
    int64_t Data::Attribute::*field;
    std::string_view label;
    std::string_view suffix;
};

/// The display order. DmgSuckRate is never shown.
constexpr std::array<Shown, 31> kShown{{
    {&Data::Attribute::Hp, "气血", ""},
    {&Data::Attribute::Mp, "内力", ""},
    {&Data::Attribute::Atk, "外功", ""},
    {&Data::Attribute::Def, "外防", ""},
    {&Data::Attribute::NeiGong, "内功", ""},
    {&Data::Attribute::NDef, "内防", ""},
    {&Data::Attribute::Magic, "法力", ""},
    {&Data::Attribute::MDef, "法防", ""},
    {&Data::Attribute::HpRateUp, "气血百分比", ""},
    {&Data::Attribute::MpRateUp, "内力百分比", ""},
    {&Data::Attribute::AtkRateUp, "外功百分比", ""},
    {&Data::Attribute::DefRateUp, "外防百分比", ""},
    {&Data::Attribute::NeiGongRateUp, "内功百分比", ""},
    {&Data::Attribute::NDefRateUp, "内防百分比", ""},
    {&Data::Attribute::MagicRateUp, "法力百分比", ""},
    {&Data::Attribute::MDefRateUp, "法防百分比", ""},
    {&Data::Attribute::AtkSpeedRateUp, "攻速增强", ""},
    {&Data::Attribute::AtkSpeedVal, "攻击速度值", ""},
    {&Data::Attribute::MoveSpeedRateUp, "移速增强", ""},
    {&Data::Attribute::MoveSpeedVal, "移动速度值", ""},
    {&Data::Attribute::Dodge, "躲避率", "%"},
    {&Data::Attribute::CriticalRate, "暴击率", "%"},
    {&Data::Attribute::CriticalDmg, "暴击伤害", "%"},
    {&Data::Attribute::DmgTotalUp, "伤害加深", "%"},
    {&Data::Attribute::DmgTotalDown, "伤害吸收", "%"},
    {&Data::Attribute::HpRecover, "回血", "/s"},
    {&Data::Attribute::MpRecover, "回蓝", "/s"},
    {&Data::Attribute::HpPercentSec, "最大生命回复", "%/s"},
    {&Data::Attribute::SuckBloodVal, "攻击吸血", ""},
    {&Data::Attribute::SuckBloodRate, "吸血率", "%"},
    {&Data::Attribute::ExpRateUp, "经验增强", "%"},
}};

// The value is written as stored, with no scaling: a CriticalRate of 15 gives "暴击率:15%", and a
// negative value keeps its minus sign.
std::string Segment(const Shown& shown, int64_t value) {
    std::string text(shown.label);
    text += ":";
    text += std::to_string(value);
    text += shown.suffix;
    return text;
}

}  // namespace

// Each segment is written with the splitter before it, and the leading one is trimmed afterwards.
// Hp 100 and Dodge 5 with "\n" first give "\n气血:100\n躲避率:5%", then lose the first "\n".
std::string GetAttributeText(const Data::Attribute& attribute, std::string_view splitter) {
    std::string text;
    for (const Shown& shown : kShown) {
        const int64_t value = attribute.*shown.field;
        if (value == 0) continue;
        text += splitter;
        text += Segment(shown, value);
    }
    if (splitter.empty()) return text;
    const char trim = splitter.front();
    const size_t first = text.find_first_not_of(trim);
    // An all-zero attribute leaves the text empty, so nothing is found; going on to substr with
    // npos would throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(trim) - first + 1);
}

void PutAttributeInContentView(const Data::Attribute& attribute, engine::Node& content,
                               const engine::Node& rowTemplate) {
    int index = 0;
    for (const Shown& shown : kShown) {
        const int64_t value = attribute.*shown.field;
        if (value == 0) continue;
        // The returned index is the place of the next row, so it moves on only for values that are
        // shown and the rows stay without gaps.
        index = UtilsExtend::ReloadViewListWithOldChild(content, index, rowTemplate, [&](engine::Node& row) {
            if (auto* text = row.GetComponent<engine::Text>()) text->SetText(Segment(shown, value));
        });
    }
    // With nothing to show, no row was taken, so hide them all here.
    if (index == 0) UtilsExtend::CloseAllChild(content, false);
}

void PutAttributeInContentView(const Data::Attribute& attribute, engine::Node& content) {
    // Child(0) below needs a child to exist.
    if (content.ChildCount() == 0) return;
    PutAttributeInContentView(attribute, content, content.Child(0));
}

}  // namespace extendItemShowCell
