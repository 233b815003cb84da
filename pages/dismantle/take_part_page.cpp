#include "pages/dismantle/take_part_page.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "pages/dismantle/dismantle_rules.h"
#include "pages/grid_rows.h"
#include "pages/items/item_slot.h"
#include "pages/package_rules.h"
#include "pages/tips.h"
#include "shell/ui/screen_helpers.h"

namespace {

const engine::ComponentType<TakePart> kType("TakePart");

namespace Rules = Pages::Dismantle;
namespace Bag = Pages::Package;

/// The slot's size in the grid: thirteen a row leave room for the buttons beside them.
constexpr int32_t kSlotSize = 72;
/// A slot's share of the row, which its name keeps to: a long name shrinks rather than run into the next.
constexpr float kNameWidth = 78;

}  // namespace

void TakePart::Awake() {
    engine::Node& page = GetNode();
    scroll = page.Get<InfinityScrollView>("bagList");
    gridContent = page.At("bagList/view/content");
    emptyGrid = page.At("bagList/Empty");
    countText = page.Get<engine::Text>("bagList/count");
    takePartBtn = page.At("bagList/btn");
    const engine::Handle<TakePart> self(this);
    Extend::Btn(*takePartBtn, [self] {
        if (self) self->OnTakePart();
    });
    Extend::Btn(page.At("bagList/btnAll"), [self] {
        if (self) self->TickAll();
    });
    Extend::Btn(page.At("bagList/btnNo"), [self] {
        if (self) self->TickNone();
    });
}

void TakePart::OnEnable() {
    FlashPackageList();
}

void TakePart::FlashPackageList() {
    AllSlot.clear();
    candidates_ = Rules::Candidates(DataBase::GetRoleData());
    selectEquip.clear();
    ShowCount();
    emptyGrid->SetActive(candidates_.empty());
    Pages::LoadGrid(*scroll, *gridContent, candidates_.size(), Rules::kSlotsPerRow, Bag::kRowGap,
                    [this](engine::Node& row, int index) { FillRow(row, index); });
}

void TakePart::FillRow(engine::Node& row, int index) {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    const auto each = [&](ItemSlot& slot, const std::shared_ptr<Data::GameItem>& item) {
        engine::Node& view = slot.GetNode();
        if (engine::Node* name = view.Find("name")) name->SetSizeDelta({kNameWidth - kSlotSize, name->SizeDelta().y});
        slot.SetEquipMark(Bag::IsWorn(role, item->Uid));
        // The tick is the piece's: a slot refilled for a piece ticked earlier shows it again.
        slot.SetCheck(selectEquip.contains(item->Uid));
        Extend::SetLockOff(view);
        AllSlot[item->Uid] = slot;
        Extend::Btn(view, [this, held = engine::Handle<ItemSlot>(slot)] {
            if (held) Toggle(*held);
        });
    };
    Pages::FillItemRow(row, index, candidates_, Rules::kSlotsPerRow, kSlotSize, each);
}

void TakePart::Toggle(ItemSlot& slot) {
    const std::shared_ptr<Data::GameItem>& item = slot.thisItem();
    if (!item) return;
    if (selectEquip.erase(item->Uid)) {
        slot.SetCheck(false);
    } else {
        slot.SetCheck(true);
        selectEquip[item->Uid] = slot.GetNode();
    }
    ShowCount();
}

void TakePart::TickAll() {
    for (const auto& [uid, slot] : AllSlot) {
        if (!slot) continue;
        slot->SetCheck(true);
        selectEquip[uid] = slot->GetNode();
    }
    ShowCount();
}

void TakePart::TickNone() {
    selectEquip.clear();
    for (const auto& [uid, slot] : AllSlot) {
        if (slot) slot->SetCheck(false);
    }
    ShowCount();
}

void TakePart::OnTakePart() {
    if (selectEquip.empty()) return Pages::Tips::Fly(Rules::kNothingTicked);
    const engine::Handle<TakePart> self(this);
    Pages::Tips::Confirm(Rules::kAskTakeParts, [self] {
        if (!self) return;
        std::vector<Rules::Ticked> ticked;
        for (const auto& entry : self->selectEquip) {
            // The piece is known by the Uid and the item it was ticked as.
            const int64_t uid = entry.first;
            const auto found =
                std::ranges::find_if(self->candidates_, [uid](const auto& item) { return item->Uid == uid; });
            if (found != self->candidates_.end()) ticked.emplace_back(uid, (*found)->ItemId);
        }
        const Rules::Outcome outcome = Rules::TakeParts(DataBase::GetRoleData(), ticked);
        for (int32_t i = 0; i < outcome.empty; ++i) Pages::Tips::Fly(Bag::kNothingText);
        // Nothing gained: the floating messages have said so, and a window of no items would only be in the way.
        if (outcome.gained.empty()) return self->FlashPackageList();
        Pages::Tips::ShowItems(Rules::Merged(outcome.gained), Bag::kTakePartTitle, [self] {
            if (self) self->FlashPackageList();
        });
    });
}

void TakePart::ShowCount() {
    countText->SetText(fmt::format(fmt::runtime(kTickedCount), selectEquip.size()));
}
