/*
 * Keeps one selected entry and a map from entry Uid to slot, so the mark can follow the entry
 * while slots are refilled. Track feeds the map as rows fill; Tap and Clear look up the old slot
 * through it.
 */
#include "pages/package_grid.h"

#include "pages/items/item_slot.h"

namespace Pages::Package {

void GridSelection::Track(ItemSlot& slot, const std::shared_ptr<Data::GameItem>& item) {
    // The first test keeps an empty slot unmarked when nothing is selected, as two null pointers
    // would compare equal.
    slot.SetCheck(selected_ && selected_ == item);
    if (item) slots_[item->Uid] = slot;
}

const std::shared_ptr<Data::GameItem>& GridSelection::Tap(ItemSlot& slot) {
    // Must run while selected_ is still the old entry, since its Uid finds the slot to unmark.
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
    // If a slot recorded for 7 now shows 9, asking for 7 gives null, so the mark of 9 is left
    // alone.
    return shown && shown->Uid == uid ? found->second.Get() : nullptr;
}

void GridSelection::Unmark() {
    if (!selected_) return;
    if (ItemSlot* slot = Showing(selected_->Uid)) slot->SetCheck(false);
}

}  // namespace Pages::Package
