#include "pages/storage_box/storage_box_page.h"

#include <fmt/format.h>
#include <string>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/screen/child_lists.h"
#include "pages/grid_rows.h"
#include "pages/items/attribute_text.h"
#include "pages/items/item_slot.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/tips_manager.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<StorageBoxPage> kType("StorageBoxPage");

namespace Box = Pages::StorageBox;

constexpr int32_t kSlotSize = 72;
/// How far a slot's name may reach beyond its sides: eight slots a shelf leave less room than other grids, and a
/// name of five shrinks to this width, keeping a clear gap to the next so that neighbours never read as one.
constexpr float kNameOverhang = 5;

}  // namespace

void StorageBoxPage::Awake() {
    engine::Node& page = GetNode();
    scroll = page.Get<InfinityScrollView>("List");
    attributeTotalContent = page.At("BoxAttribute/AttributeNode/Attribute/Viewport/Content");
    noAttribute = page.At("BoxAttribute/AttributeNode/Empty");
    collectedText = page.Get<engine::Text>("BoxAttribute/Collected");
}

void StorageBoxPage::OnEnable() {
    Refill();
}

void StorageBoxPage::Refill() {
    entries_ = Box::Entries();
    Pages::LoadGrid(*scroll, scroll->GetNode().At("view/content"), entries_.size(), Box::kSlotsPerRow, Box::kRowGap,
                    [this](engine::Node& row, int index) { FillRow(row, index); });
    DataBase::RoleData& role = DataBase::GetRoleData();
    if (!role.OldBoxEquipAttribute) role.GetRoleAttribute();
    ShowTotal();
}

void StorageBoxPage::FillRow(engine::Node& row, int index) {
    const engine::Node* slotTemplate = ResourcesLoader::getItemSlotPrefab();
    if (!slotTemplate) return;
    Pages::FillGridRow(row, index, entries_.size(), Box::kSlotsPerRow, slotTemplate,
                       [this](engine::Node& view, size_t at) {
                           if (!entries_[at].item) return false;
                           FillSlot(view, entries_[at]);
                           return true;
                       });
}

void StorageBoxPage::FillSlot(engine::Node& view, const Box::Entry& entry) {
    view.SetName("box" + std::to_string(entry.row->Id));
    const Box::SlotState state = Box::StateOf(DataBase::GetRoleData(), entry);
    auto& slot = view.Get<ItemSlot>();
    slot.SetSize(kSlotSize, kSlotSize);
    slot.Show(entry.item->Id, 1).SetNameText(true).SetEquipMark(false);
    if (slot.itemName) {
        engine::Node& name = slot.itemName->GetNode();
        name.SetOffsets({-kNameOverhang, name.OffsetMin().y}, {kNameOverhang, name.OffsetMax().y});
    }
    slot.SetItemImgShow(state.ShowsIcon()).SetUnknow(!state.ShowsIcon());
    // Only what has been seen glows with its stars; the rest is a plain dark place on the shelf.
    if (!state.ShowsIcon()) slot.flashBg(0);
    // What is still to be handed in is drawn in shadow, with a dot when the bag holds a copy.
    if (state.collected) {
        slot.SetWhite();
    } else {
        slot.SetBlack();
    }
    if (state.owned && !state.collected) {
        Extend::SetOnRedDot(view);
    } else {
        Extend::SetRedDotOff(view);
    }
    if (!state.Tappable()) {
        Utils::ButtonUnset(view);
        return;
    }
    const engine::Handle<StorageBoxPage> self(this);
    const engine::Handle<engine::Node> held(view);
    const Box::Entry picked = entry;
    Extend::Btn(view, [self, held, picked] {
        if (self && held) self->OpenPick(picked, *held);
    });
}

void StorageBoxPage::OpenPick(const Box::Entry& entry, engine::Node& view) {
    const ItemList candidates = Box::Candidates(DataBase::GetRoleData(), entry);
    if (candidates.empty() || !UIManager::GetInstance()) return;
    const engine::Handle<StorageBoxPage> self(this);
    const engine::Handle<engine::Node> held(view);
    const int32_t rowId = entry.row->Id;
    TipsManager::ItemShowFunctionWin(candidates, Box::kPickTitle, [self, held, rowId](const Data::GameItem& picked) {
        if (!Box::HandIn(DataBase::GetRoleData(), rowId, picked.Uid) || !self) return;
        self->ShowTotal();
        if (!held) return;
        // The piece is in the box now; the slot takes no more taps until the page is shown again.
        held->Get<ItemSlot>().SetWhite();
        Extend::SetRedDotOff(*held);
        Utils::ButtonUnset(*held);
    });
}

void StorageBoxPage::ShowTotal() {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    const Data::Attribute total = role.OldBoxEquipAttribute ? *role.OldBoxEquipAttribute : Data::Attribute{};
    extendItemShowCell::PutAttributeInContentView(total, *attributeTotalContent);
    noAttribute->SetActive(extendItemShowCell::GetAttributeText(total).empty());
    const auto shown = std::ranges::count_if(entries_, [](const Box::Entry& entry) { return entry.item != nullptr; });
    collectedText->SetText(fmt::format(fmt::runtime(kCollectedText), Box::CollectedCount(role), shown));
}
