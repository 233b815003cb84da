// The item slot behind the cells of the shell's item windows.

#include <memory>

#include "engine/scene/node.h"
#include "pages/items/item_slot.h"
#include "shell/ui/tips_manager.h"

namespace {

// Constructing the one constant object below registers it as the current view, so the shell
// reaches the slots without naming them.
class SlotCellView final : public ItemCellView {
public:
    SlotCellView() { current = this; }
    ~SlotCellView() override {
        if (current == this) current = nullptr;
    }

    void Show(engine::Node& cell, const Data::GameItem& item) override {
        // The slot keeps a shared record, so it gets a copy that does not depend on the caller's
        // item staying alive.
        if (auto* slot = cell.GetComponent<ItemSlot>())
            slot->Show(std::make_shared<Data::GameItem>(item)).ClickEventOpenDialog();
    }
    void SetCheck(engine::Node& cell, bool check) override {
        if (auto* slot = cell.GetComponent<ItemSlot>()) slot->SetCheck(check);
    }
};

const SlotCellView kView;

}  // namespace
