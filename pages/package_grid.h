#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/player/data_base.h"
#include "foundation/lists/infinity_scroll_view.h"

class ItemSlot;

namespace engine {
class Node;
}

// The item grid of the character pages (bag, equipment): rows of slots on a recycling list, the entries in the order
// the page gives them.
namespace Pages::Package {

/// What a page does to each slot it fills: its marks and its tap.
using SlotAction = std::function<void(ItemSlot& slot, const std::shared_ptr<Data::GameItem>& item)>;

/// Empties the grid's content, then sets the list up for the rows of `count` entries, kSlotsPerRow a row and
/// kRowGap apart, and loads it through `fill`. With no entry the content stays empty.
void LoadGrid(InfinityScrollView& scroll, engine::Node& content, size_t count, InfinityScrollView::Fill fill);

/// Fills view `row` of the grid with the entries kSlotsPerRow × `index` onwards: one item slot of `slotSize` each,
/// named "slot0" to "slot8" by their place in the row, reusing the row's children. An entry whose item the catalogue
/// lacks leaves no slot; a row with no slot hides every child.
void FillGridRow(engine::Node& row, int index, const ItemList& entries, int32_t slotSize, const SlotAction& each);

}  // namespace Pages::Package
