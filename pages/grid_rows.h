#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/lists/infinity_scroll_view.h"
#include "net/records/game_item.h"

class ItemSlot;

namespace engine {
class Node;
}

// Lists whose rows hold a fixed number of places, entry i in place i mod N of row i / N: the item grids, the stages of
// the exploration record, the ladders of the achievements. Only the rows in sight exist, and scrolling refills them.
namespace Pages {

/// The rows that `count` entries fill, `perRow` a row.
int32_t GridRows(size_t count, size_t perRow);

/// Empties `content`, then sets the list up for the rows of `count` entries, `perRow` a row and `gap` apart, and loads
/// it through `fill`. With no entry the content stays empty.
void LoadGrid(InfinityScrollView& scroll, engine::Node& content, size_t count, size_t perRow, float gap,
              InfinityScrollView::Fill fill);

/// Fills the view of a place with entry `at`; false leaves the place empty.
using PlaceFill = std::function<bool(engine::Node& view, size_t at)>;

/// Fills view `row` of a grid with the entries `perRow` × `index` onwards, each in the child of its own place, made
/// from `model` (the row's first child when null) while the row has too few. A place whose entry `fill` refuses stays
/// in the row, showing nothing and taking no tap, so that the entries after it keep their places. The row's children
/// after its last entry are hidden.
void FillGridRow(engine::Node& row, int index, size_t count, size_t perRow, const engine::Node* model,
                 const PlaceFill& fill);

/// What a page does to each item slot it fills: its marks and its tap.
using SlotAction = std::function<void(ItemSlot& slot, const std::shared_ptr<Data::GameItem>& item)>;

/// FillGridRow for a grid of items: one item slot of `slotSize` in each place, named "slot0", "slot1", ... by its place
/// in the row, showing its entry, then handed to `each`. An entry whose item the catalogue lacks leaves its place
/// empty.
void FillItemRow(engine::Node& row, int index, const std::vector<std::shared_ptr<Data::GameItem>>& entries,
                 size_t perRow, int32_t slotSize, const SlotAction& each = {});

}  // namespace Pages
