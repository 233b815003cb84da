#pragma once

#include <cstdint>

#include "core/player/role_data.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "foundation/ordered_map.h"

class InfinityScrollView;
class ItemSlot;

namespace engine {
class Node;
class Text;
}  // namespace engine

/// The bulk dismantle, the fourth panel of the character hub ("takePart"): every piece that may go, thirteen a row,
/// any number of them ticked and dismantled at once, with all they gave in one window. A tick belongs to the piece,
/// so a piece scrolled away and back still shows it. The grid is rebuilt, unticked, each time the panel is shown and
/// after each dismantle.
class TakePart final : public engine::Component {
public:
    static constexpr const char* kNoCandidates = "暂无可分解的装备";
    static constexpr const char* kTickedCount = "已选 {} 件";

    /// Rebuilds the grid and unticks everything.
    void FlashPackageList();

    /// The ticked pieces, by Uid, in the order they were ticked.
    const OrderedMap<int64_t, engine::Handle<engine::Node>>& Ticked() const { return selectEquip; }
    /// The slot that showed each piece last, for the rows filled since the last rebuild.
    const OrderedMap<int64_t, engine::Handle<ItemSlot>>& Slots() const { return AllSlot; }

private:
    void Awake() override;
    void OnEnable() override;

    void FillRow(engine::Node& row, int index);
    void Toggle(ItemSlot& slot);
    void TickAll();
    void TickNone();
    void OnTakePart();
    void ShowCount();

    engine::Handle<engine::Node> takePartBtn, gridContent, emptyGrid;
    engine::Handle<engine::Text> countText;
    engine::Handle<InfinityScrollView> scroll;
    OrderedMap<int64_t, engine::Handle<engine::Node>> selectEquip;
    OrderedMap<int64_t, engine::Handle<ItemSlot>> AllSlot;
    ItemList candidates_;
};
