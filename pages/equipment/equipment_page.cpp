/*
 * Joins the bag's equipment grid, the wear positions and the details of one selected piece. The
 * selection is the shared state: tapping a slot sets it, the details bind their buttons to it, and
 * tapping a position wears or takes off that piece. The rules functions change the player's
 * record; this page asks them, shows a refusal as a floating message, and redraws what the change
 * touched. Actions that wait for a window remember the piece by Uid and item id and look it up
 * again when the answer comes.
 */
#include "pages/equipment/equipment_page.h"

#include <string>

#include "core/config/config_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/screen/child_lists.h"
#include "pages/equipment/equipment_rules.h"
#include "pages/grid_rows.h"
#include "pages/items/item_row.h"
#include "pages/items/item_slot.h"
#include "pages/package_details.h"
#include "pages/package_grid.h"
#include "pages/package_rules.h"
#include "pages/package_take_part.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"

namespace {

using Pages::ItemRow;

const engine::ComponentType<EquipPage> kType("EquipPage");

namespace Bag = Pages::Package;
namespace Equip = Pages::Equipment;

/// Nine slots a row share the panel with the figure and the details, so they are smaller than the bag's.
constexpr int32_t kSlotSize = 64;
constexpr const char* kFigureAtlas = "battle_p/battle:";
constexpr const char* kUnstrengthened = "未强化";
constexpr const char* kStrengthened = "强化+";

// Shows the button as well as binding it, because SetEquipSelectOff hides and unbinds the same
// buttons. Each selection binds again, so that the action carries the ids of the piece now shown.
void Bind(engine::Node& button, std::function<void()> action) {
    button.SetActive(true);
    Extend::Btn(button, std::move(action));
}

}  // namespace

// Looks up the page's nodes once. The other methods use these handles without checking them, so
// this has to run before any of them.
void EquipPage::Awake() {
    engine::Node& page = GetNode();
    itemInfoNode = page.At("itemInfo/ItemInfo");
    itemNameText = itemInfoNode->Get<engine::Text>("Name");
    itemDescInfo = itemInfoNode->Get<engine::Text>("Info");
    itemSkillInfo = itemInfoNode->Get<engine::Text>("SkillInfo");
    takePartBtn = itemInfoNode->At("TakePart");
    noSelection = page.Get<engine::Text>("itemInfo/Empty");
    itemAttributeNode = page.At("itemInfo/ItemAttribute");
    commonAttributeContent = itemAttributeNode->At("CommonAttribute/Attribute/Viewport/Content");
    spAttributeContent = itemAttributeNode->At("SpAttribute/Attribute/Viewport/Content");
    noSpAttribute = itemAttributeNode->At("SpAttribute/Empty");
    expVal = itemAttributeNode->Get<engine::Image>("CommonAttribute/bar/val");
    expText = itemAttributeNode->Get<engine::Text>("CommonAttribute/bar/Text");
    levelText = itemAttributeNode->Get<engine::Text>("CommonAttribute/Level");
    strengthBtn = itemAttributeNode->At("CommonAttribute/StrengthBtn");
    washBtn = itemAttributeNode->At("SpAttribute/WashBtn");
    mainSlot = page.At("posList/MainSlot");
    sideList = page.At("posList/posList");
    figure = page.Get<engine::Image>("posList/figure");
    scroll = page.Get<InfinityScrollView>("bagList");
    gridContent = page.At("bagList/view/content");
    emptyList = page.At("bagList/Empty");
}

// The selection is cleared before the grid is filled, so that no slot is marked for a piece chosen
// the last time the page was open.
void EquipPage::OnEnable() {
    selection_.Clear();
    SetEquipSelectOff();
    // The character in the middle of the positions is the sect's own figure.
    const auto* sect = PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(DataBase::GetRoleData().MenPaiId);
    // Without a sect row or a picture name the figure is hidden, rather than left showing the
    // sprite it had before.
    const bool drawn = sect && !sect->Head.empty();
    if (drawn) figure->SetSprite(kFigureAtlas + sect->Head);
    figure->GetNode().SetActive(drawn);
    FlashWeaponPackage();
    loadPosWeapon();
}

void EquipPage::FlashWeaponPackage() {
    sorted_ = Equip::SortedEquipment(DataBase::GetRoleData());
    // The slots tracked so far belong to the old rows. They are dropped before LoadGrid, whose
    // filling of rows tracks the new ones through FillRow.
    selection_.ForgetSlots();
    emptyList->SetActive(sorted_.empty());
    Pages::LoadGrid(*scroll, *gridContent, sorted_.size(), Bag::kSlotsPerRow, Bag::kRowGap,
                    [this](engine::Node& row, int index) { FillRow(row, index); });
}

void EquipPage::FillRow(engine::Node& row, int index) {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    Pages::FillItemRow(row, index, sorted_, Bag::kSlotsPerRow, kSlotSize, [&](ItemSlot& slot, const auto& item) {
        slot.FitSmall(kSlotSize);
        // The names would crowd nine a row; the details name the piece.
        slot.SetNameText(false);
        slot.SetEquipMark(Bag::IsWorn(role, item->Uid));
        selection_.Track(slot, item);
        // The tap holds the slot by handle and tests it, since the slot may be gone by then. The
        // piece is not captured: Select asks the selection what the slot stands for.
        Extend::Btn(slot.GetNode(), [this, held = engine::Handle<ItemSlot>(slot)] {
            if (held) Select(*held);
        });
    });
}

void EquipPage::Select(ItemSlot& slot) {
    // Tap gives no item when nothing is selected after it. A piece without a catalogue row is
    // treated the same way, as its details could not be filled. The pointer is a copy, so the item
    // outlives any change to the selection.
    const std::shared_ptr<Data::GameItem> item = selection_.Tap(slot);
    const PlanTable::Item* cnf = item ? ItemRow(item->ItemId) : nullptr;
    if (!cnf) {
        selection_.Clear();
        SetEquipSelectOff();
        return;
    }
    SetEquipSelect(*cnf, item);
}

void EquipPage::SetEquipSelect(const PlanTable::Item& cnf, const std::shared_ptr<Data::GameItem>& item) {
    noSelection->GetNode().SetActive(false);
    Bag::ShowItemTexts(cnf, *itemNameText, *itemDescInfo, *itemSkillInfo);

    itemAttributeNode->SetActive(true);
    // The words for "no special attributes" show only for a piece with an empty attribute list.
    noSpAttribute->SetActive(item->AttributeId.empty());
    Bag::ShowPieceAttributes(cnf, *item, *commonAttributeContent, *spAttributeContent);
    const Equip::Progress progress = Equip::ProgressOf(*item);
    expVal->SetFillAmount(static_cast<float>(progress.fill));
    expText->SetText(progress.text);
    // Level 3 reads "强化+3"; level 0 reads "未强化".
    levelText->SetText(item->StrengthLevel > 0 ? kStrengthened + std::to_string(item->StrengthLevel) : kUnstrengthened);

    // The buttons keep the ids and not the item, so that a later tap finds the piece as the bag
    // holds it then, or finds that it has gone.
    const int64_t uid = item->Uid;
    const int32_t itemId = item->ItemId;
    const engine::Handle<EquipPage> page(this);
    Bind(*strengthBtn, [page, uid, itemId] {
        if (page) page->AskStrengthen(uid, itemId);
    });
    Bind(*washBtn, [] { Pages::Tips::Alert(Equip::kNotOpenText); });
    Bind(*takePartBtn, [page, uid, itemId] {
        if (!page) return;
        Bag::AskTakePart(uid, itemId, [page] {
            if (page) page->AfterTakePart();
        });
    });
}

void EquipPage::AskStrengthen(int64_t uid, int32_t itemId) {
    // A refusal with empty text means that the piece has left the bag: the request ends without a
    // message. Only a refusal with words, as at the top level, floats up.
    if (auto refusal = Equip::CheckStrengthen(uid, itemId)) {
        if (!refusal->empty()) Pages::Tips::Fly(*refusal);
        return;
    }
    const engine::Handle<EquipPage> page(this);
    Pages::Tips::PickItem(Equip::Metals(DataBase::GetRoleData()), Equip::kPickMetalTitle,
                          [page, uid, itemId](const Data::GameItem& metal) {
                              // The window may have stood open while the piece was dismantled or raised to the top.
                              if (auto refusal = Equip::CheckStrengthen(uid, itemId)) {
                                  if (!refusal->empty()) Pages::Tips::Fly(*refusal);
                                  return;
                              }
                              if (!Equip::Strengthen(DataBase::GetRoleData(), uid, itemId, metal.Uid, metal.ItemId)) {
                                  return;
                              }
                              // The strengthening is complete by now whether or not the page still
                              // exists; the handle guards only the redraw.
                              if (page) page->AfterStrengthen(uid, itemId);
                          });
}

void EquipPage::AfterStrengthen(int64_t uid, int32_t itemId) {
    const auto piece = Bag::StillHeld(uid, itemId);
    const auto* cnf = ItemRow(itemId);
    // The details are refreshed only if this piece is still the selected one; if another was
    // tapped meanwhile, its details stay.
    if (piece && cnf && selection_.Selected() == piece) SetEquipSelect(*cnf, piece);
    // The selection stays, marked on the slot that shows it in the new grid.
    FlashWeaponPackage();
    // The strengthened piece may be a worn one, so the positions are drawn again too.
    loadPosWeapon();
}

void EquipPage::loadPosWeapon() {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    const engine::Handle<EquipPage> page(this);
    ShowInPosition(*mainSlot, Equip::WornOn(role, Equip::kMainPos));
    Extend::Btn(*mainSlot, [page] {
        if (page) page->TapPosition(Equip::kMainPos);
    });
    int index = 0;
    for (const int32_t pos : Equip::kSidePositions) {
        const auto worn = Equip::WornOn(role, pos);
        // The returned index is handed to the next position, so each one takes the next child of
        // the list and the old views are used again.
        index = UtilsExtend::ReloadViewListWithOldChild(*sideList, index, [&](engine::Node& view) {
            ShowInPosition(view, worn);
            // This comes after ShowInPosition, which has just made the name visible for an empty
            // position.
            if (!worn) view.Get<engine::Text>("name").SetText(Equip::kEmptySideText);
            Extend::Btn(view, [page, pos] {
                if (page) page->TapPosition(pos);
            });
        });
    }
}

// The slot is created the first time a piece is shown here. Later calls reuse that child, and an
// empty position only hides it.
void EquipPage::ShowInPosition(engine::Node& view, const std::shared_ptr<Data::GameItem>& item) {
    engine::Node* child = view.Find("slot");
    // The empty position's words would show through the slot; a worn piece's name has its plate.
    for (const char* words : {"name", "hint"}) {
        if (engine::Node* shown = view.Find(words)) shown->SetActive(!item);
    }
    if (engine::Node* plate = view.Find("plate")) plate->SetActive(static_cast<bool>(item));
    if (!item) {
        if (child) child->SetActive(false);
        return;
    }
    if (!child) {
        const engine::Node* slotTemplate = ResourcesLoader::getItemSlotPrefab();
        if (!slotTemplate) return;
        child = &engine::Instantiate(*slotTemplate, view);
        child->SetName("slot");
    }
    auto& slot = child->Get<ItemSlot>();
    slot.SetSize();
    slot.Show(item).SetEquipMark(false).SetNameText(true);
    slot.FitSmall(view.Size().x);
}

void EquipPage::TapPosition(int32_t pos) {
    const std::shared_ptr<Data::GameItem>& selected = selection_.Selected();
    // Uid 0 stands for no selection, which the rules answer with a refusal.
    const int64_t uid = selected ? selected->Uid : 0;
    const int32_t itemId = selected ? selected->ItemId : 0;
    const Equip::Placement placement = Equip::TapPosition(DataBase::GetRoleData(), pos, uid, itemId);
    if (placement.refusal) return Pages::Tips::Fly(*placement.refusal);
    // The grid is not rebuilt here, so both marks are set by hand. With B selected and A worn at
    // the tapped position, A loses its mark and B gains one; if B itself was worn there, only B's
    // mark goes.
    if (placement.replaced != 0) SetWornMark(placement.replaced, false);
    SetWornMark(uid, placement.worn);
    loadPosWeapon();
}

void EquipPage::SetWornMark(int64_t uid, bool worn) {
    // A piece whose row has not been filled has no slot to mark. It loses nothing: FillRow reads
    // the worn state from the record when the row appears.
    if (ItemSlot* slot = selection_.Showing(uid)) slot->SetEquipMark(worn);
}

// Works without a selection, but does not clear it: callers call selection_.Clear() themselves, or
// the next tap on a position would still act on the old piece.
void EquipPage::SetEquipSelectOff() {
    itemNameText->SetText("");
    itemDescInfo->SetText("");
    itemSkillInfo->SetText("");
    expText->SetText("");
    expVal->SetFillAmount(0);
    noSelection->GetNode().SetActive(true);
    UtilsExtend::CloseAllChild(*commonAttributeContent, false);
    UtilsExtend::CloseAllChild(*spAttributeContent, false);
    itemAttributeNode->SetActive(false);
    // Nothing is left to tap: the buttons of the piece shown last would strengthen or dismantle a piece that the
    // details no longer show, as the one just deselected.
    for (engine::Node* button : {strengthBtn.Get(), washBtn.Get(), takePartBtn.Get()}) {
        Extend::Btn(*button, {});
        button->SetActive(false);
    }
}

void EquipPage::AfterTakePart() {
    // The selection goes first, because its piece has left the bag and the new grid must not be
    // filled with it still selected.
    selection_.Clear();
    SetEquipSelectOff();
    FlashWeaponPackage();
}
