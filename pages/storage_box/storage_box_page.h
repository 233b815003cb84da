#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "pages/storage_box/storage_box_rules.h"

class InfinityScrollView;

namespace engine {
class Node;
class Text;
}  // namespace engine

/// The storage box, the sect hub's last tab ("StorageBoxPage"): every piece of the collection as one slot on the
/// shelves of a treasure cabinet, eight a shelf, and beside it what the whole collection adds to the attributes. A slot
/// whose item the bag holds opens the pick of the copy to hand in. Each showing fills it afresh from the record.
class StorageBoxPage final : public engine::Component {
public:
    static constexpr const char* kCollectedText = "已收藏 {}/{}";

    /// The grid and the panel, from the record and the table.
    void Refill();

private:
    void Awake() override;
    void OnEnable() override;

    void FillRow(engine::Node& row, int index);
    void FillSlot(engine::Node& view, const Pages::StorageBox::Entry& entry);
    void OpenPick(const Pages::StorageBox::Entry& entry, engine::Node& view);
    void ShowTotal();

    engine::Handle<engine::Node> attributeTotalContent, noAttribute;
    engine::Handle<engine::Text> collectedText;
    engine::Handle<InfinityScrollView> scroll;
    std::vector<Pages::StorageBox::Entry> entries_;
};
