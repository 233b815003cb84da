/*
 * Shows item details as a row of cards in a single dialog that is hidden and reused rather than
 * rebuilt. Opening it switches the dialog off, hands each card its item, then switches it on, and
 * each card fills itself as it comes on. The first card is returned already filled, for the caller
 * to add buttons or fold sections. Going off drops the buttons and restores the card's height and
 * sections, so those additions last for one opening and must be made after it.
 */
#include "pages/items/item_show.h"

#include <fmt/format.h>

#include "core/config/config_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "foundation/bytes/color_hex.h"
#include "foundation/screen/child_lists.h"
#include "pages/items/item_slot.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"

namespace {

const engine::ComponentType<ItemShowCell> kCellType("ItemShowCell");
const engine::ComponentType<ItemShow> kShowType("ItemShow");

}  // namespace

void ItemShowCell::Awake() {
    get();
}

// The methods that others call on a card run this before touching its children, so a card can be
// used before its own Awake has run. The flag makes repeated calls cheap.
void ItemShowCell::get() {
    if (bound_) return;
    bound_ = true;
    engine::Node& card = GetNode();
    itemSlot = &card.At("itemBg");
    itemName = &card.Get<engine::Text>("name");
    itemNeed = &card.Get<engine::Text>("level");
    itemDesc = &card.Get<engine::Text>("desc/Viewport/Content/Text");
    luckText = &card.Get<engine::Text>("luck");
    rebornLevel = &card.Get<engine::Text>("rebornLevel");
    baseAttribute = &card.At("AName");
    superAttribute = &card.At("AName1");
    baseAttributeContent = &card.At("AName/attribute");
    superAttributeContent = &card.At("AName1/attribute");
    btnGroup = &card.At("btnGroup");
    wearing = &card.At("wearing");
}

void ItemShowCell::OnEnable() {
    Fill();
}

// Undoes what the last caller did to the card. Without the height reset, folding would add up over
// openings: a section of 200 would take the card from 670 to 470, then to 270 the next time.
void ItemShowCell::OnDisable() {
    get();
    UtilsExtend::CloseAllChild(*btnGroup, false);
    actionList.clear();
    curHeigh = normalSize;
    GetNode().SetSize({GetNode().Size().x, normalSize});
    baseAttribute->SetActive(true);
    superAttribute->SetActive(true);
}

void ItemShowCell::Fill() {
    get();
    // A card can come on before any item was given to it; there is nothing to fill then.
    if (!equip) return;
    const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(equip->ItemId);
    // The slot is instantiated and sized to its holder on the first fill only; later fills show
    // the new item in the same slot.
    if (itemSlot->ChildCount() == 0) {
        if (const engine::Node* prefab = ResourcesLoader::getItemSlotPrefab()) {
            engine::Node& slot = engine::Instantiate(*prefab, *itemSlot);
            if (auto* widget = slot.GetComponent<ItemSlot>()) widget->Show(equip).SetSize();
        }
    } else if (auto* widget = itemSlot->Child(0).GetComponent<ItemSlot>()) {
        widget->Show(equip);
    }
    if (!row) return;
    itemName->SetText(row->Name);
    // The colour is looked up only for stars from 0 to kTopStar; with another star the name keeps
    // the colour it has.
    if (equip->Star >= 0 && equip->Star <= ItemSlot::kTopStar) itemName->SetColor(Extend::StarColor(equip->Star));
    itemDesc->SetText(fmt::format(kPriceFormat, row->Price, row->Explain));
}

// The whole list is laid out again after each addition, so button i stands for entry i of
// actionList.
void ItemShowCell::AddBtnEvent(std::function<void()> action, const std::string& caption) {
    get();
    actionList.emplace_back(std::move(action), caption);
    ShowButtons();
}

void ItemShowCell::ShowButtons() {
    // The first child serves as the template, so a group without children can show no buttons.
    if (btnGroup->ChildCount() == 0) return;
    engine::Node& buttonTemplate = btnGroup->Child(0);
    int index = 0;
    for (const auto& [action, caption] : actionList) {
        index = UtilsExtend::ReloadViewListWithOldChild(*btnGroup, index, buttonTemplate,
                                                        [action = action, &caption = caption](engine::Node& button) {
                                                            button.SetActive(true);
                                                            button.Get<engine::Text>("val").SetText(caption);
                                                            Extend::Btn(button, [action] {
                                                                // Closing the dialog empties the card's buttons, this
                                                                // one's action among them.
                                                                if (ItemShow* dialog = ItemShow::GetInstance())
                                                                    dialog->GetNode().SetActive(false);
                                                                // Calling an empty std::function throws, so a button
                                                                // given no action just closes the dialog. As the
                                                                // action runs after the closing, it may open the
                                                                // dialog again on another item.
                                                                if (action) action();
                                                            });
                                                        });
    }
}

// With a card of 670 and a section 180 high, the card becomes 490. Each call subtracts the height
// again, so fold a section once per opening.
void ItemShowCell::closePage(engine::Node& section) {
    get();
    curHeigh -= section.Size().y;
    GetNode().SetSize({GetNode().Size().x, curHeigh});
    section.SetActive(false);
}

void ItemShowCell::setWearing(bool on) {
    get();
    wearing->SetActive(on);
}

void ItemShow::Awake() {
    instance = this;
    Extend::Btn(GetNode().At("bgMask"), [this] { GetNode().SetActive(false); });
    content = &GetNode().At("view/Viewport/Content");
    UtilsExtend::CloseAllChild(*content, false);
    GetNode().SetActive(false);
}

void ItemShow::OnDestroy() {
    // Cleared only while it still points here, so that destroying one dialog does not unregister
    // another that has taken its place.
    if (instance.Get() == this) instance = nullptr;
}

ItemShowCell* ItemShow::OpenDailog(std::span<const std::shared_ptr<Data::GameItem>> items) {
    // Off first, so that every card fills itself from its item when the dialog comes on again.
    GetNode().SetActive(false);
    UtilsExtend::CloseAllChild(*content, false);
    // Two items give 720, three give 3 + 1078 = 1081.
    const float width = items.size() <= 2 ? kNarrowWidth : static_cast<float>(items.size()) + kWideBase;
    content->SetSize({width, kListHeight});
    ItemShowCell* first = nullptr;
    int index = 0;
    for (const auto& item : items) {
        // The first card goes without the worn mark and each card after it carries one, so the
        // order of the items matters to the caller.
        const bool later = index > 0;
        index = UtilsExtend::ReloadViewListWithOldChild(*content, index, [&](engine::Node& view) {
            view.SetActive(true);
            auto* cell = view.GetComponent<ItemShowCell>();
            if (!cell) return;
            cell->setWearing(later);
            // This only stores the item; the card draws it when the dialog comes on below.
            cell->ShowEquip(item);
            if (!first) first = cell;
        });
    }
    GetNode().SetAsLastSibling();
    // Coming on fills the cards, so this precedes the return. Buttons added before the dialog went
    // off above would have been cleared with it.
    GetNode().SetActive(true);
    return first;
}

namespace extendItemShowCell {

ItemShowCell* OpenDialog(std::shared_ptr<Data::GameItem> item) {
    ItemShow* dialog = ItemShow::GetInstance();
    if (!dialog) return nullptr;
    // The array needs to live only for the call, since each card keeps its own shared pointer to
    // the item.
    const std::shared_ptr<Data::GameItem> items[] = {std::move(item)};
    return dialog->OpenDailog(items);
}

}  // namespace extendItemShowCell
