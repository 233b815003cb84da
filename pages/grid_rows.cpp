/*
 * Lays a flat list of entries out as rows of a scrolling grid. LoadGrid gives the scroll view its
 * row count and fill callback; FillGridRow maps one row index to its slice of the list, reusing
 * the row's children as places, and FillItemRow does this for bag entries. Because children are
 * reused, each fill sets every place again: shown, emptied or switched off.
 */
#include "pages/grid_rows.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/group_alpha.h"
#include "foundation/screen/child_lists.h"
#include "pages/items/item_row.h"
#include "pages/items/item_slot.h"
#include "shell/ui/resources_loader.h"

namespace Pages {
namespace {

/// An empty place keeps its room in the row's layout, unseen and deaf, until an entry fills it again.
void SetEmpty(engine::Node& view, bool empty) {
    auto* alpha = view.GetComponent<engine::GroupAlpha>();
    // A place already visible is left alone, so its button keeps whatever state it had.
    if (!empty && (!alpha || alpha->Alpha() > 0)) return;
    if (!alpha) alpha = &view.AddComponent<engine::GroupAlpha>();
    alpha->SetAlpha(empty ? 0 : 1);
    if (auto* button = view.GetComponent<engine::Button>()) button->SetInteractable(!empty);
}

}  // namespace

int32_t GridRows(size_t count, size_t perRow) {
    // Rounds up: 10 entries at 4 a row give (10 + 3) / 4 = 3 rows.
    return perRow == 0 ? 0 : static_cast<int32_t>((count + perRow - 1) / perRow);
}

void LoadGrid(InfinityScrollView& scroll, engine::Node& content, size_t count, size_t perRow, float gap,
              InfinityScrollView::Fill fill) {
    UtilsExtend::CloseAllChild(content, false);
    const int32_t rows = GridRows(count, perRow);
    // Set before Setup and InternalReload, so that neither works with an earlier list's callback
    // or gap.
    scroll.OnFill = std::move(fill);
    scroll.itemGap = gap;
    scroll.Setup(rows);
    if (rows == 0) {
        UtilsExtend::CloseAllChild(content, false);
        return;
    }
    scroll.InternalReload();
}

void FillGridRow(engine::Node& row, int index, size_t count, size_t perRow, const engine::Node* model,
                 const PlaceFill& fill) {
    // Without a model the row's first child is the pattern for new places, so a childless row
    // cannot be filled.
    if (!model && row.ChildCount() == 0) return;
    // Row 2 of 10 entries at 4 a row starts at 8 and fills places 0 and 1.
    const size_t first = static_cast<size_t>(index) * perRow;
    int place = 0;
    for (size_t at = first; at < count && at < first + perRow; ++at, ++place) {
        while (row.ChildCount() <= place) engine::Instantiate(model ? *model : row.Child(0), row);
        engine::Node& view = row.Child(place);
        view.SetActive(true);
        // Comes before the fill, since a reused or cloned place may still be hidden from an
        // earlier entry.
        SetEmpty(view, false);
        if (!fill(view, at)) SetEmpty(view, true);
    }
    for (int rest = place; rest < row.ChildCount(); ++rest) row.Child(rest).SetActive(false);
}

void FillItemRow(engine::Node& row, int index, const std::vector<std::shared_ptr<Data::GameItem>>& entries,
                 size_t perRow, int32_t slotSize, const SlotAction& each) {
    const engine::Node* slotTemplate = ResourcesLoader::getItemSlotPrefab();
    if (!slotTemplate) return;
    FillGridRow(row, index, entries.size(), perRow, slotTemplate, [&](engine::Node& view, size_t at) {
        view.SetName("slot" + std::to_string(at % perRow));
        const std::shared_ptr<Data::GameItem>& item = entries[at];
        // False empties this place only; later entries keep their positions.
        if (!item || !ItemRow(item->ItemId)) return false;
        auto& slot = view.Get<ItemSlot>();
        slot.SetSize(slotSize, slotSize);
        slot.Show(item);
        // Runs after Show, so the caller's changes to the slot come last.
        if (each) each(slot, item);
        return true;
    });
}

}  // namespace Pages
