#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "foundation/bytes/color_hex.h"
#include "net/records/game_item.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

/// The item icon of every page and dialog, on the root of "item/itemSlot": icon, name in its star colour, stack count,
/// strengthening level, star glow, and the check, worn, sell and unknown marks. The operations return the slot, so
/// that callers chain them. A show sets the icon, tint, name, count, level and glow and hides the check and sell marks;
/// the worn mark, the unknown mark, the visibility of icon and name, the background and the tap stay as they were, so
/// a caller that reuses slots sets them on every fill.
class ItemSlot final : public engine::Component {
public:
    /// The path prefix of the star glows: effect_p/1 to effect_p/5.
    static constexpr std::string_view bgImgRoot = "effect_p/";
    /// The dark grey with which SetBlack tints the icon.
    static inline const engine::Color blackColor = UtilsExtend::HexToColor("505050FF");
    static constexpr engine::Color yellow{1, 0.92156863F, 0.015686275F, 1};
    /// Stars run from 0 to this.
    static constexpr int32_t kTopStar = 5;

    /// Shows the caller's record itself, which the slot keeps. A record that is null or of count 0 hides the slot and
    /// logs "item is null"; one of an item that the catalogue lacks hides it silently.
    ItemSlot& Show(std::shared_ptr<Data::GameItem> item);
    /// A fresh record of the item: equipment shown this way has star 0. An unknown id is logged and changes nothing.
    ItemSlot& Show(int32_t itemId, int64_t count = 1);
    /// A cell "item id#count"; a part that is not a 32-bit number counts as 0.
    ItemSlot& Show(std::string_view cell);

    /// Looks the children up, once.
    void get();

    ItemSlot& SetCheck(bool check);
    ItemSlot& SetEquipMark(bool worn);
    ItemSlot& SetUnknow(bool unknown);
    ItemSlot& SetItemImgShow(bool show);
    ItemSlot& SetNameText(bool show);
    ItemSlot& ShowBg(bool show);
    ItemSlot& SetWhite();
    ItemSlot& SetBlack();
    ItemSlot& SetYellow();
    /// To the size of the parent's rectangle; nothing without a parent.
    ItemSlot& SetSize();
    ItemSlot& SetSize(int32_t x, int32_t y);
    ItemSlot& SetSize(engine::Vec2 size);
    /// For a slot drawn smaller than the template: scales the icon and the marks to a side of `size`, and sets the
    /// count and the level in a smaller type that still reads.
    ItemSlot& FitSmall(float size);
    /// A tap shows the item's name and description in an alert, in place of any earlier tap.
    ItemSlot& ClickEventOpenDialog();

    /// The glow of star 1 to 5, none for 0; another star leaves it as it was.
    void flashBg(int32_t star);

    /// The record shown last; null before the first show.
    const std::shared_ptr<Data::GameItem>& thisItem() const { return thisItem_; }

    engine::Handle<engine::Image> bgImg, itemImg, effectAnimation, check;
    engine::Handle<engine::Text> count, itemName, levelText;
    engine::Handle<engine::Node> sellMark, takeMark, unknowMark;

private:
    /// The stack count of the record shown, as long as the slot has room for; none below 2.
    void FitCount();

    std::shared_ptr<Data::GameItem> thisItem_;
    bool bound_ = false;
};
