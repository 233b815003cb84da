#include "pages/package_grid.h"

#include <string>

#include "core/config/config_manager.h"
#include "engine/scene/node.h"
#include "foundation/screen/child_lists.h"
#include "pages/items/item_slot.h"
#include "pages/package_rules.h"
#include "shell/ui/resources_loader.h"

namespace Pages::Package {

void LoadGrid(InfinityScrollView& scroll, engine::Node& content, size_t count, InfinityScrollView::Fill fill,
              size_t perRow) {
    UtilsExtend::CloseAllChild(content, false);
    const int rows = static_cast<int>((count + perRow - 1) / perRow);
    scroll.OnFill = std::move(fill);
    scroll.itemGap = kRowGap;
    scroll.Setup(rows);
    if (rows == 0) {
        UtilsExtend::CloseAllChild(content, false);
        return;
    }
    scroll.InternalReload();
}

void FillGridRow(engine::Node& row, int index, const ItemList& entries, int32_t slotSize, const SlotAction& each,
                 size_t perRow) {
    const engine::Node* slotTemplate = ResourcesLoader::getItemSlotPrefab();
    if (!slotTemplate) return;
    int child = 0;
    const size_t first = static_cast<size_t>(index) * perRow;
    for (size_t at = first; at < entries.size() && at < first + perRow; ++at) {
        const std::shared_ptr<Data::GameItem>& item = entries[at];
        if (!PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(item->ItemId)) continue;
        child = UtilsExtend::ReloadViewListWithOldChild(row, child, *slotTemplate, [&](engine::Node& view) {
            view.SetName("slot" + std::to_string(at % perRow));
            auto& slot = view.Get<ItemSlot>();
            slot.SetSize(slotSize, slotSize);
            slot.Show(item);
            each(slot, item);
        });
    }
    if (child == 0) UtilsExtend::CloseAllChild(row, false);
}

void GridSelection::Track(ItemSlot& slot, const std::shared_ptr<Data::GameItem>& item) {
    slot.SetCheck(selected_ && selected_ == item);
    if (item) slots_[item->Uid] = slot;
}

const std::shared_ptr<Data::GameItem>& GridSelection::Tap(ItemSlot& slot) {
    Unmark();
    const std::shared_ptr<Data::GameItem>& item = slot.thisItem();
    if (!item || item == selected_) {
        selected_ = nullptr;
        return selected_;
    }
    selected_ = item;
    slot.SetCheck(true);
    return selected_;
}

void GridSelection::Clear() {
    Unmark();
    selected_ = nullptr;
}

ItemSlot* GridSelection::Showing(int64_t uid) const {
    const auto found = slots_.find(uid);
    if (found == slots_.end() || !found->second) return nullptr;
    // The slot may have been refilled for another entry since.
    const std::shared_ptr<Data::GameItem>& shown = found->second->thisItem();
    return shown && shown->Uid == uid ? found->second.Get() : nullptr;
}

void GridSelection::Unmark() {
    if (!selected_) return;
    if (ItemSlot* slot = Showing(selected_->Uid)) slot->SetCheck(false);
}

}  // namespace Pages::Package
