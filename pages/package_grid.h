#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "core/player/data_base.h"
#include "engine/base/handle.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "pages/package_rules.h"

class ItemSlot;

namespace engine {
class Node;
}

// The item grid of the character pages (bag, equipment, bulk dismantle): rows of slots on a recycling list, the
// entries in the order the page gives them.
namespace Pages::Package {

/// What a page does to each slot it fills: its marks and its tap.
using SlotAction = std::function<void(ItemSlot& slot, const std::shared_ptr<Data::GameItem>& item)>;

/// Empties the grid's content, then sets the list up for the rows of `count` entries, `perRow` a row and kRowGap
/// apart, and loads it through `fill`. With no entry the content stays empty.
void LoadGrid(InfinityScrollView& scroll, engine::Node& content, size_t count, InfinityScrollView::Fill fill,
              size_t perRow = kSlotsPerRow);

/// Fills view `row` of the grid with the entries `perRow` × `index` onwards: one item slot of `slotSize` each, named
/// "slot0", "slot1", ... by their place in the row, reusing the row's children. An entry whose item the catalogue
/// lacks leaves no slot; a row with no slot hides every child.
void FillGridRow(engine::Node& row, int index, const ItemList& entries, int32_t slotSize, const SlotAction& each,
                 size_t perRow = kSlotsPerRow);

/// The one entry selected on a grid, and the slot that shows each entry. Scrolling refills slots with other entries,
/// so the selection mark belongs to the entry: whichever slot shows the selected entry carries it, and no other.
class GridSelection {
public:
    /// Forgets the slots, for a grid about to be rebuilt; the selection stays and is marked again where it shows.
    void ForgetSlots() { slots_.clear(); }
    /// Records that `slot` shows `item` now, and marks the slot exactly when `item` is the selection.
    void Track(ItemSlot& slot, const std::shared_ptr<Data::GameItem>& item);
    /// A tap on `slot`: the selection's mark goes, then the slot's entry becomes the selection and is marked, or
    /// nothing is selected when it was the selection already. Returns the new selection; null for none.
    const std::shared_ptr<Data::GameItem>& Tap(ItemSlot& slot);
    /// Nothing selected, and no mark left.
    void Clear();

    /// The slot that shows entry `uid` now; null when none does.
    ItemSlot* Showing(int64_t uid) const;
    /// The entry selected last; null for none.
    const std::shared_ptr<Data::GameItem>& Selected() const { return selected_; }
    /// The slot that showed each entry last, by Uid, for the rows filled since the slots were forgotten.
    const std::map<int64_t, engine::Handle<ItemSlot>>& Slots() const { return slots_; }

private:
    void Unmark();

    std::map<int64_t, engine::Handle<ItemSlot>> slots_;
    std::shared_ptr<Data::GameItem> selected_;
};

}  // namespace Pages::Package
