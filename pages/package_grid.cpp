#include "pages/package_grid.h"

#include <string>

#include "core/config/config_manager.h"
#include "engine/scene/node.h"
#include "foundation/screen/child_lists.h"
#include "pages/items/item_slot.h"
#include "pages/package_rules.h"
#include "shell/ui/resources_loader.h"

namespace Pages::Package {

void LoadGrid(InfinityScrollView& scroll, engine::Node& content, size_t count, InfinityScrollView::Fill fill) {
    UtilsExtend::CloseAllChild(content, false);
    const int rows = static_cast<int>((count + kSlotsPerRow - 1) / kSlotsPerRow);
    scroll.OnFill = std::move(fill);
    scroll.itemGap = kRowGap;
    scroll.Setup(rows);
    if (rows == 0) {
        UtilsExtend::CloseAllChild(content, false);
        return;
    }
    scroll.InternalReload();
}

void FillGridRow(engine::Node& row, int index, const ItemList& entries, int32_t slotSize, const SlotAction& each) {
    const engine::Node* slotTemplate = ResourcesLoader::getItemSlotPrefab();
    if (!slotTemplate) return;
    int child = 0;
    const size_t first = static_cast<size_t>(index) * kSlotsPerRow;
    for (size_t at = first; at < entries.size() && at < first + kSlotsPerRow; ++at) {
        const std::shared_ptr<Data::GameItem>& item = entries[at];
        if (!PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(item->ItemId)) continue;
        child = UtilsExtend::ReloadViewListWithOldChild(row, child, *slotTemplate, [&](engine::Node& view) {
            view.SetName("slot" + std::to_string(at % kSlotsPerRow));
            auto& slot = view.Get<ItemSlot>();
            slot.SetSize(slotSize, slotSize);
            slot.Show(item);
            each(slot, item);
        });
    }
    if (child == 0) UtilsExtend::CloseAllChild(row, false);
}

}  // namespace Pages::Package
