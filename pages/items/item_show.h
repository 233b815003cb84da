#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "net/records/game_item.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

/// One card of the item detail dialog: the item's slot, its name in its star colour, its price and description, two
/// attribute sections that its caller fills or folds away, a worn mark and the buttons that its caller adds. It fills
/// itself whenever it comes on, and loses its buttons and folds whenever it goes off.
class ItemShowCell final : public engine::Component {
public:
    static constexpr float normalSize = 670;
    static constexpr const char* kPriceFormat = "出售价格:{}\n{}";

    /// A button captioned `caption`, after those added before. A tap closes the dialog, then runs `action`.
    void AddBtnEvent(std::function<void()> action, const std::string& caption);
    /// Folds a section away: the card shrinks by its height.
    void closePage(engine::Node& section);
    void setWearing(bool wearing);
    /// Shown the next time the card comes on.
    void ShowEquip(std::shared_ptr<Data::GameItem> item) { equip = std::move(item); }
    /// Looks the children up, once.
    void get();

    float curHeigh = normalSize;
    std::shared_ptr<Data::GameItem> equip;
    engine::Handle<engine::Node> itemSlot, baseAttribute, superAttribute, baseAttributeContent, superAttributeContent,
        btnGroup, wearing;
    engine::Handle<engine::Text> itemName, itemNeed, itemDesc, luckText, rebornLevel;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fill();
    void ShowButtons();

    std::vector<std::pair<std::function<void()>, std::string>> actionList;
    bool bound_ = false;
};

/// The item detail dialog, on the root of "item/itemShow": one card per item in a list across, over a dark mask that
/// closes it. There is one, made hidden when the game starts.
class ItemShow final : public engine::Component {
public:
    static ItemShow* GetInstance() { return instance.Get(); }
    /// The first card, to which the caller adds buttons; null for no items.
    ItemShowCell* OpenDailog(std::span<const std::shared_ptr<Data::GameItem>> items);

    /// The list's size: 720 wide for up to two items, else 1078 and one more for each item.
    static constexpr float kNarrowWidth = 720;
    static constexpr float kWideBase = 1078;
    static constexpr float kListHeight = 200;

    engine::Handle<engine::Node> content;

private:
    void Awake() override;
    void OnDestroy() override;

    static inline engine::Handle<ItemShow> instance;
};

namespace extendItemShowCell {

/// Opens the dialog on one item and gives its card; null while there is no dialog.
ItemShowCell* OpenDialog(std::shared_ptr<Data::GameItem> item);

}  // namespace extendItemShowCell
