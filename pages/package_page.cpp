/*
 * Shows the bag as a recycling grid with the details of the selected entry beside it. A tap goes
 * through Select to the shared selection, then SetEquipSelect fills the texts and binds the
 * buttons to what the entry allows. Button actions carry the entry's uid and item id, and a handle
 * to the page, because the bag or the page may have changed by the time they run. An action that
 * alters the bag ends in AfterAction, which drops the selection and rebuilds the list.
 */
#include "pages/package_page.h"

#include <string>

#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/screen/child_lists.h"
#include "foundation/time/calendar.h"
#include "pages/grid_rows.h"
#include "pages/items/item_row.h"
#include "pages/items/item_slot.h"
#include "pages/package_details.h"
#include "pages/package_grid.h"
#include "pages/package_rules.h"
#include "pages/package_take_part.h"
#include "pages/tips.h"
#include "shell/ui/screen_helpers.h"

namespace {

using Pages::ItemRow;

const engine::ComponentType<PackagePage> kType("PackagePage");

namespace Bag = Pages::Package;

/// The slot's size in the grid: nine a row leave room for the details beside them.
constexpr int32_t kSlotSize = 84;

void SetCaption(engine::Node& button, const char* caption) {
    // A button without a Text child, or whose child has no text component, is left as it is.
    if (auto* text = button.Find("Text") ? button.At("Text").GetComponent<engine::Text>() : nullptr) {
        text->SetText(caption);
    }
}

}  // namespace

void PackagePage::Awake() {
    engine::Node& page = GetNode();
    engine::Node& info = page.At("itemInfo/ItemInfo");
    itemNameText = info.Get<engine::Text>("Name");
    itemDescInfo = info.Get<engine::Text>("Info");
    itemSkillInfo = info.Get<engine::Text>("SkillInfo");
    noSelection = page.Get<engine::Text>("itemInfo/Empty");
    itemInfoBtnNode = info.At("btn");
    itemAttributeNode = page.At("itemInfo/ItemAttribute");
    // The paths from here on are relative to the attribute node, which therefore also holds the
    // lock button: hiding that node hides the button.
    commonAttributeContent = itemAttributeNode->At("CommonAttribute/Attribute/Viewport/Content");
    spAttributeContent = itemAttributeNode->At("SpAttribute/Attribute/Viewport/Content");
    noSpAttribute = itemAttributeNode->At("SpAttribute/Empty");
    lockEquipBtnNode = itemAttributeNode->At("CommonAttribute/btn");
    scroll = page.Get<InfinityScrollView>("bagList");
    gridContent = page.At("bagList/view/content");
    emptyBag = page.At("bagList/Empty");
}

void PackagePage::OnEnable() {
    // The selection goes before the list is rebuilt, because clearing it needs the recorded slots
    // to find the mark, and FlashPackageList forgets them.
    selection_.Clear();
    SetEquipSelectOff();
    FlashPackageList();
}

void PackagePage::FlashPackageList() {
    // A sorted snapshot that FillRow indexes into while the player scrolls; it has to be taken
    // again whenever the bag changes.
    sorted_ = Bag::SortedBag(DataBase::GetRoleData());
    // Done before the grid loads, as filling its rows records the slots anew.
    selection_.ForgetSlots();
    emptyBag->SetActive(sorted_.empty());
    Pages::LoadGrid(*scroll, *gridContent, sorted_.size(), Bag::kSlotsPerRow, Bag::kRowGap,
                    [this](engine::Node& row, int index) { FillRow(row, index); });
}

void PackagePage::FillRow(engine::Node& row, int index) {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    Pages::FillItemRow(row, index, sorted_, Bag::kSlotsPerRow, kSlotSize, [&](ItemSlot& slot, const auto& item) {
        engine::Node& view = slot.GetNode();
        // Set for worn and unworn entries alike, since a recycled slot may still carry the mark of
        // the entry it showed before. The lock below has both branches for the same reason.
        slot.SetEquipMark(Bag::IsWorn(role, item->Uid));
        selection_.Track(slot, item);
        if (item->Locked) {
            Extend::SetOnLock(view);
        } else {
            Extend::SetLockOff(view);
        }
        // Captures the slot and not the entry: Select reads what the slot shows at the time of the
        // tap.
        Extend::Btn(view, [this, held = engine::Handle<ItemSlot>(slot)] {
            if (held) Select(*held);
        });
    });
}

void PackagePage::Select(ItemSlot& slot) {
    // Copies the pointer, because Tap returns a reference to the selection itself, which the Clear
    // below would empty.
    const std::shared_ptr<Data::GameItem> item = selection_.Tap(slot);
    const PlanTable::Item* cnf = item ? ItemRow(item->ItemId) : nullptr;
    // Reached by a second tap on the same entry, an empty slot, or an entry without a config row.
    // In the last case Tap has already marked the slot, so the selection must be cleared too.
    if (!cnf) {
        selection_.Clear();
        SetEquipSelectOff();
        return;
    }
    SetEquipSelect(*cnf, item);
}

// Gives a button its caption and action and shows it again, since SetEquipSelectOff hides the
// buttons and takes their actions away.
void PackagePage::Bind(engine::Node& button, const char* caption, std::function<void()> action) {
    SetCaption(button, caption);
    button.SetActive(true);
    Extend::Btn(button, std::move(action));
}

void PackagePage::SetEquipSelect(const PlanTable::Item& cnf, const std::shared_ptr<Data::GameItem>& item) {
    noSelection->GetNode().SetActive(false);
    Bag::ShowItemTexts(cnf, *itemNameText, *itemDescInfo, *itemSkillInfo);

    const DataBase::RoleData& role = DataBase::GetRoleData();
    const int64_t uid = item->Uid;
    const int32_t itemId = item->ItemId;
    // Equipment uses two buttons: TakePart binds the main one, and ShowEquipment binds the lock
    // and fills the attributes.
    if (Extend::IsEquip(item->ItemType)) {
        TakePart(*item);
        ShowEquipment(cnf, *item);
        return;
    }
    itemAttributeNode->SetActive(false);
    const engine::Handle<PackagePage> page(this);
    // Each case rebinds the main button, so the action of the entry selected before can't remain
    // on it.
    switch (Bag::ActionOf(role, *item, cnf)) {
        case Bag::Action::TakePart: return TakePart(*item);
        case Bag::Action::Learn:
            return Bind(*itemInfoBtnNode, Bag::kLearnCaption, [page, uid, itemId] {
                // Time may pass between selecting and tapping, so the entry is looked up again
                // before the question is asked.
                if (!page || !Bag::StillHeld(uid, itemId)) return;
                Pages::Tips::Confirm(Bag::kAskLearn, [page, uid, itemId] {
                    // Learn comes first in the condition, so it takes effect even if the page has
                    // gone while the question was open; just the refresh needs the page.
                    if (Bag::Learn(DataBase::GetRoleData(), uid, itemId) && page) page->AfterAction();
                });
            });
        case Bag::Action::Pill:
            return Bind(*itemInfoBtnNode, Bag::kUseCaption, [page, uid, itemId] {
                if (!page || !Bag::StillHeld(uid, itemId)) return;
                Pages::Tips::Confirm(Bag::kAskPill, [page, uid, itemId] {
                    // The time is read when the player confirms, not when the entry is selected.
                    if (Bag::TakePill(DataBase::GetRoleData(), uid, itemId, UtilsExtend::CurTimeOfMills()) && page) {
                        page->AfterAction();
                    }
                });
            });
        // The button stays visible with an empty action, so tapping it does nothing.
        case Bag::Action::None: return Bind(*itemInfoBtnNode, Bag::kUseCaption, [] {});
    }
}

void PackagePage::ShowEquipment(const PlanTable::Item& cnf, const Data::GameItem& item) {
    const int64_t uid = item.Uid;
    const int32_t itemId = item.ItemId;
    const engine::Handle<PackagePage> page(this);
    // The caption names what a tap will do, so a locked piece offers to unlock. The lambda keeps
    // ids and not the item reference, which may not last until the tap.
    Bind(*lockEquipBtnNode, item.Locked ? Bag::kUnlockCaption : Bag::kLockCaption, [page, uid, itemId] {
        const auto held = Bag::StillHeld(uid, itemId);
        if (!page || !held) return;
        // Turns the lock on the record just looked up; the result is the new state, which both the
        // slot's mark and the caption follow.
        const bool locked = Bag::ToggleLock(*held);
        // The mark goes on whichever slot shows the entry now: the one tapped may have been refilled by scrolling.
        if (ItemSlot* shown = page->selection_.Showing(uid)) {
            if (locked) {
                Extend::SetOnLock(shown->GetNode());
            } else {
                Extend::SetLockOff(shown->GetNode());
            }
        }
        SetCaption(*page->lockEquipBtnNode, locked ? Bag::kUnlockCaption : Bag::kLockCaption);
    });
    if (!itemAttributeNode->ActiveSelf()) itemAttributeNode->SetActive(true);

    // The placeholder shows exactly when the piece has no extra entries, the case in which their
    // rows are closed.
    noSpAttribute->SetActive(item.AttributeId.empty());
    Bag::ShowPieceAttributes(cnf, item, *commonAttributeContent, *spAttributeContent);
}

// Serves equipment and any other entry whose action is TakePart. The page is tested on the tap and
// again in the callback, as it may close in between.
void PackagePage::TakePart(const Data::GameItem& item) {
    const int64_t uid = item.Uid;
    const int32_t itemId = item.ItemId;
    const engine::Handle<PackagePage> page(this);
    Bind(*itemInfoBtnNode, Bag::kTakePartCaption, [page, uid, itemId] {
        if (!page) return;
        Bag::AskTakePart(uid, itemId, [page] {
            if (page) page->AfterAction();
        });
    });
}

// Returns the details to the state with nothing selected. It uses the nodes found in Awake, so it
// can't run before that.
void PackagePage::SetEquipSelectOff() {
    itemNameText->SetText("");
    itemDescInfo->SetText("");
    itemSkillInfo->SetText("");
    noSelection->GetNode().SetActive(true);
    UtilsExtend::CloseAllChild(*commonAttributeContent, false);
    UtilsExtend::CloseAllChild(*spAttributeContent, false);
    itemAttributeNode->SetActive(false);
    // Nothing is left to tap: the buttons of the entry shown last would act on an entry that the details no longer
    // show, as the one just deselected, dismantling it, taking another pill of its stack or turning its lock unseen.
    for (engine::Node* button : {itemInfoBtnNode.Get(), lockEquipBtnNode.Get()}) {
        Extend::Btn(*button, {});
        button->SetActive(false);
    }
}

// Runs after an action has changed the bag. The entry may be used up, so nothing stays selected
// and the snapshot is taken again.
void PackagePage::AfterAction() {
    selection_.Clear();
    SetEquipSelectOff();
    FlashPackageList();
}
