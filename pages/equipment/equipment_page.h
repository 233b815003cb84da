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
class Image;
class Node;
class Text;
}  // namespace engine

/// The equipment, the second panel of the character hub ("equipList"): the five wear positions around the
/// character's figure, the bag's equipment in a grid of nine a row, and the details of the piece tapped last with its
/// strengthening progress. A piece is worn by selecting it and tapping a position, taken off by tapping its position
/// again, strengthened with a whole stack of metal, or dismantled. The page reads the bag afresh each time it is
/// shown and after each of its own actions.
class EquipPage final : public engine::Component {
public:
    /// Rebuilds the grid from the bag.
    void FlashWeaponPackage();
    /// Redraws the five positions and binds their taps.
    void loadPosWeapon();
    /// Shows the piece's details and binds the strengthen, wash and dismantle buttons to it.
    void SetEquipSelect(const PlanTable::Item& cnf, const std::shared_ptr<Data::GameItem>& item);
    /// Empties the details and unbinds their buttons, so that nothing is left to tap for a piece that has gone.
    void SetEquipSelectOff();

    /// The slot that shows each entry, by Uid, for the rows filled since the last rebuild.
    const std::map<int64_t, engine::Handle<ItemSlot>>& Slots() const { return selection_.Slots(); }
    /// The entry selected last; null for none.
    const std::shared_ptr<Data::GameItem>& Selected() const { return selection_.Selected(); }

private:
    void Awake() override;
    void OnEnable() override;

    void FillRow(engine::Node& row, int index);
    void Select(ItemSlot& slot);
    /// Shows `item` in the position view's child "slot", made from the item slot template when missing; hides the
    /// child for none.
    void ShowInPosition(engine::Node& view, const std::shared_ptr<Data::GameItem>& item);
    void TapPosition(int32_t pos);
    void AskStrengthen(int64_t uid, int32_t itemId);
    /// After a strengthening: the details and the grid afresh, the selection kept, the positions redrawn.
    void AfterStrengthen(int64_t uid, int32_t itemId);
    void SetWornMark(int64_t uid, bool worn);
    /// After a dismantle: no selection, empty details, the grid afresh.
    void AfterTakePart();

    engine::Handle<engine::Text> itemNameText, itemDescInfo, itemSkillInfo, expText, levelText, noSelection;
    engine::Handle<engine::Image> expVal, figure;
    engine::Handle<engine::Node> itemInfoNode, itemAttributeNode, commonAttributeContent, spAttributeContent,
        noSpAttribute, strengthBtn, washBtn, takePartBtn, mainSlot, sideList, gridContent, emptyList;
    engine::Handle<InfinityScrollView> scroll;
    ItemList sorted_;
    Pages::Package::GridSelection selection_;
};
