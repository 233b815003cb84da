#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/base/handle.h"
#include "net/records/game_item.h"

class ItemSlot;

// The selection on the item grids of the character pages (bag, equipment), whose slots a recycling list refills.
namespace Pages::Package {

/// Stands for a page's slotMap, lastOn and selectItem, folded into one so that the slot and the entry cannot disagree.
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
