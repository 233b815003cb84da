/*
 * Draws one item record into a slot whose parts are looked up by name and may be absent, so each
 * use of a part checks it first. The shows by id and by cell text both build a fresh record and
 * end in the show that takes a record, which resets the tint and check, then sets icon, name,
 * count, level and glow. The record is kept, and later size changes and taps read it again.
 * Callers therefore show first, then chain the tints and marks they want.
 */
#include "pages/items/item_slot.h"

#include <string>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bytes/color_hex.h"
#include "foundation/effects/src_animator.h"
#include "foundation/error_log.h"
#include "foundation/text/number_text.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"

namespace {

const engine::ComponentType<ItemSlot> kType("ItemSlot");

constexpr const char* kCheckAtlas = "effect_p/select";
/// Frames a second of the check mark and of the star glow.
constexpr int kCheckSpeed = 10;
constexpr int kEffectSpeed = 20;
/// The least size a stack count shrinks to: below it the digits cannot be told apart.
constexpr int kCountFloor = 10;
/// The slot template is drawn for this side; smaller slots scale their icon and marks to match.
constexpr float kTemplateSlotSize = 96;
/// The level and count of a smaller slot.
constexpr int kSmallSlotFont = 16;

/// Whether the label's text fits its box on one line at the least size it may shrink to. Measures are linear in the
/// size, so the width at the label's own size tells.
bool FitsAtFloor(const engine::Text& label) {
    // A label of size 20 whose text is 120 wide needs 120 × 10 / 20 = 60 at the floor, so it fits
    // a box of 60 or more.
    const float width =
        label.PreferredSize(0).x * static_cast<float>(kCountFloor) / static_cast<float>(label.FontSize());
    return width <= label.GetNode().Size().x;
}

}  // namespace

void ItemSlot::get() {
    if (bound_) return;
    const engine::Node& root = GetNode();
    bgImg = Utils::Find<engine::Image>(root, "bg");
    itemImg = Utils::Find<engine::Image>(root, "item");
    count = Utils::Find<engine::Text>(root, "count");
    if (count) count->SetShrinkToFit(true, kCountFloor);
    itemName = Utils::Find<engine::Text>(root, "name");
    levelText = Utils::Find<engine::Text>(root, "level");
    sellMark = Utils::Find<engine::Node>(root, "sellMark");
    check = Utils::Find<engine::Image>(root, "check");
    takeMark = Utils::Find<engine::Node>(root, "takeMark");
    unknowMark = Utils::Find<engine::Node>(root, "Unknow");
    effectAnimation = Utils::Find<engine::Image>(root, "effect");
    // The check's animation is set up once here; SetCheck afterwards only switches its node on and
    // off.
    if (check) {
        check->GetNode()
            .GetOrAddComponent<SrcAnimator>()
            .SetClips(ResourcesLoader::LoadAtlas(kCheckAtlas), kCheckSpeed, true)
            .setNativeSize(1);
    }
    // The worn mark starts hidden here because a show does not touch it.
    if (takeMark) takeMark->SetActive(false);
    bound_ = true;
}

ItemSlot& ItemSlot::Show(std::shared_ptr<Data::GameItem> item) {
    get();
    // The resets come before the checks on the item, so a slot that ends up hidden does not carry
    // the last item's tint, name or check into its next use.
    SetWhite();
    SetCheck(false);
    if (sellMark) sellMark->SetActive(false);
    if (itemName) itemName->SetText("");
    if (!item || item->Count == 0) {
        GetNode().SetActive(false);
        Log::Error("item is null");
        return *this;
    }
    // Stored before FitCount runs below, which reads the count from it. A null or empty record
    // returns earlier and leaves the previous one in place.
    thisItem_ = std::move(item);
    const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(thisItem_->ItemId);
    if (!row) {
        GetNode().SetActive(false);
        return *this;
    }
    GetNode().SetActive(true);
    if (itemName) itemName->SetText(row->Name);
    if (itemImg) {
        itemImg->SetSprite(ResourcesLoader::LoadItemImg(row->Id));
        itemImg->SetNativeSize();
    }
    FitCount();
    // Equipment carries its own star, other items take the catalogue's: with a row of 3 stars, a
    // piece whose record says 5 is coloured and lit as 5.
    int32_t star = row->Stars;
    // An unstrengthened piece shows no level; one at level 7 shows "+7".
    const bool levelled = Extend::IsEquip(thisItem_->ItemType) && thisItem_->StrengthLevel >= 1;
    if (Extend::IsEquip(thisItem_->ItemType)) star = thisItem_->Star;
    if (levelText) {
        levelText->GetNode().SetActive(levelled);
        if (levelled) levelText->SetText("+" + std::to_string(thisItem_->StrengthLevel));
    }
    if (itemName && star >= 0 && star <= kTopStar) itemName->SetColor(Extend::StarColor(star));
    flashBg(star);
    return *this;
}

ItemSlot& ItemSlot::Show(int32_t itemId, int64_t count) {
    const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(itemId);
    if (!row) {
        engine::log::Error("error item id -> {}", itemId);
        return *this;
    }
    auto item = std::make_shared<Data::GameItem>();
    item->ItemId = itemId;
    item->Count = count;
    // The other show decides between equipment and ordinary items by the record's type, not the
    // catalogue's, so it has to be copied here.
    item->ItemType = static_cast<Data::ItemType>(row->ItemType);
    return Show(std::move(item));
}

// "1001#5" shows five of item 1001 and "1001" shows one. "1001#x" has a count of 0, which hides
// the slot.
ItemSlot& ItemSlot::Show(std::string_view cell) {
    const PlanTable::Cell parts(cell);
    // A cell without "#" is one of the item.
    return Show(parts.Int(0), parts.size() == 1 ? 1 : parts.Int(1));
}

ItemSlot& ItemSlot::SetCheck(bool on) {
    if (check) check->GetNode().SetActive(on);
    return *this;
}

ItemSlot& ItemSlot::SetEquipMark(bool worn) {
    if (takeMark) takeMark->SetActive(worn);
    return *this;
}

ItemSlot& ItemSlot::SetUnknow(bool unknown) {
    if (unknowMark) unknowMark->SetActive(unknown);
    return *this;
}

ItemSlot& ItemSlot::SetItemImgShow(bool show) {
    if (itemImg) itemImg->GetNode().SetActive(show);
    return *this;
}

ItemSlot& ItemSlot::SetNameText(bool show) {
    if (itemName) itemName->GetNode().SetActive(show);
    return *this;
}

ItemSlot& ItemSlot::ShowBg(bool show) {
    // Only the image is disabled; its node stays active.
    if (bgImg) bgImg->SetEnabled(show);
    return *this;
}

ItemSlot& ItemSlot::SetWhite() {
    if (itemImg) itemImg->SetColor({1, 1, 1, 1});
    return *this;
}

// A show turns the icon white again, so a tint has to be set after it.
ItemSlot& ItemSlot::SetBlack() {
    if (itemImg) itemImg->SetColor(blackColor);
    return *this;
}

ItemSlot& ItemSlot::SetYellow() {
    if (itemImg) itemImg->SetColor(yellow);
    return *this;
}

ItemSlot& ItemSlot::SetSize() {
    if (const engine::Node* parent = GetNode().Parent()) SetSize(parent->Size());
    return *this;
}

ItemSlot& ItemSlot::SetSize(int32_t x, int32_t y) {
    return SetSize(engine::Vec2{static_cast<float>(x), static_cast<float>(y)});
}

ItemSlot& ItemSlot::SetSize(engine::Vec2 size) {
    GetNode().SetSize(size);
    // The room for the count can change with the slot, so its text is chosen again.
    FitCount();
    return *this;
}

// A side of 48 gives a scale of 48 / 96 = 0.5. The scale is set rather than multiplied, so
// repeated calls do not add up. The slot's own rectangle is left to SetSize.
ItemSlot& ItemSlot::FitSmall(float size) {
    const float scale = size / kTemplateSlotSize;
    for (engine::Node* part :
         {itemImg ? &itemImg->GetNode() : nullptr, takeMark.Get(), check ? &check->GetNode() : nullptr}) {
        if (part) part->SetScale(scale);
    }
    for (engine::Text* number : {levelText.Get(), count.Get()}) {
        if (number) number->SetFontSize(kSmallSlotFont);
    }
    // Comes after the font change, because the fit is measured from the label's font size.
    FitCount();
    return *this;
}

// Starts from the full text each time, so a slot that has grown gets its decimals back.
void ItemSlot::FitCount() {
    if (!count) return;
    if (!thisItem_ || thisItem_->Count < 2) return count->SetText("");
    std::string shown = UtilsExtend::NumShowChinese(thisItem_->Count);
    count->SetText(shown);
    if (FitsAtFloor(*count)) return;
    // The format writes a whole number of units without a point, as "1百亿": "900719百亿" in place of "900719.9百亿".
    const size_t point = shown.find('.');
    // Without a decimal part there is nothing to drop, and the text stays as it is.
    if (point == std::string::npos) return;
    // In "900719.9百亿" the point is at 6 and the unit begins at 8, so two characters go. The
    // decimals are cut off, not rounded.
    const size_t unit = shown.find_first_not_of("0123456789", point + 1);
    count->SetText(shown.erase(point, unit == std::string::npos ? std::string::npos : unit - point));
}

ItemSlot& ItemSlot::ClickEventOpenDialog() {
    // The record is read at the tap, so a slot reused for another item describes the one it shows
    // now. The handle turns null if the slot is gone by then.
    Extend::Btn(GetNode(), [slot = engine::Handle<ItemSlot>(this)] {
        if (!slot || !slot->thisItem_) return;
        const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(slot->thisItem_->ItemId);
        if (row) Pages::Tips::Alert("名称:" + row->Name + "\n" + row->Explain);
    });
    return *this;
}

void ItemSlot::flashBg(int32_t star) {
    if (!effectAnimation) return;
    if (star == 0) {
        effectAnimation->GetNode().SetActive(false);
        return;
    }
    if (star < 1 || star > kTopStar) return;
    effectAnimation->GetNode().SetActive(true);
    // Star 3 loads "effect_p/3". The animator is added once and given new clips after that, so a
    // reused slot does not gather several.
    effectAnimation->GetNode().GetOrAddComponent<SrcAnimator>().SetClips(
        ResourcesLoader::LoadAtlas(std::string(bgImgRoot) + std::to_string(star)), kEffectSpeed, true);
}
