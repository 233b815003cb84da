#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "core/config/catalogue_rows.h"
#include "core/player/role_data.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "pages/package_grid.h"

class InfinityScrollView;
class ItemSlot;

namespace engine {
class Node;
class Text;
}  // namespace engine

/// The bag, the first panel of the character hub ("packageList"): every entry in a grid of nine a row, the highest
/// item ids first, and the details of the entry tapped last with what can be done to it: dismantle, lock, learn a
/// book, take a pill. The page reads the bag afresh each time it is shown and after each of its own actions.
class PackagePage final : public engine::Component {
public:
    static constexpr const char* kEmptyBag = "背包空空如也";
    static constexpr const char* kNoSelection = "点击物品查看详情";

    /// Rebuilds the grid from the bag.
    void FlashPackageList();
    /// Shows the entry's details and binds the action and lock buttons to it; the lock marks whichever slot shows the
    /// entry when it is pressed, so no slot is passed in.
    void SetEquipSelect(const PlanTable::Item& cnf, const std::shared_ptr<Data::GameItem>& item);
    /// Empties the details and unbinds their buttons, so that nothing is left to tap for an entry that has gone.
    void SetEquipSelectOff();
    /// Binds the action button to dismantling the entry. The record and the entry's row are read at the press, so
    /// neither is passed in to go stale.
    void TakePart(const Data::GameItem& item);

    /// The slot that shows each entry, by Uid, for the rows filled since the last rebuild.
    const std::map<int64_t, engine::Handle<ItemSlot>>& Slots() const { return selection_.Slots(); }

private:
    void Awake() override;
    void OnEnable() override;

    void FillRow(engine::Node& row, int index);
    void Select(ItemSlot& slot);
    void ShowEquipment(const PlanTable::Item& cnf, const Data::GameItem& item);
    void Bind(engine::Node& button, const char* caption, std::function<void()> action);
    /// After an action: no selection, empty details, the grid afresh.
    void AfterAction();

    engine::Handle<engine::Text> itemNameText, itemDescInfo, itemSkillInfo, noSelection;
    engine::Handle<engine::Node> itemAttributeNode, commonAttributeContent, spAttributeContent, noSpAttribute;
    engine::Handle<engine::Node> itemInfoBtnNode, lockEquipBtnNode, gridContent, emptyBag;
    engine::Handle<InfinityScrollView> scroll;
    ItemList sorted_;
    Pages::Package::GridSelection selection_;
};
