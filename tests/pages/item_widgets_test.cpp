/*
 * Checks how an item slot turns a record, a bare id or an "id#count" text into its count, level,
 * name colour, glow and marks, and how a set of attributes becomes one text or a list of rows. The
 * slot tests show one item after another on the same node, so they cover what a new show resets as
 * well as what it sets. Logged errors are collected in problems_, and taking them empties it, so
 * each check sees just the lines since the last one. The attribute tests need no page and work on
 * plain values or a bare world.
 */
#include <gmock/gmock.h>

#include "core/config/config_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bytes/color_hex.h"
#include "foundation/error_log.h"
#include "foundation/text/number_text.h"
#include "pages/items/attribute_text.h"
#include "pages/items/item_slot.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;

std::shared_ptr<Data::GameItem> Record(int32_t id, int64_t count, Data::ItemType type, int32_t star = 0,
                                       int32_t level = 0) {
    auto item = std::make_shared<Data::GameItem>();
    item->Uid = id;
    item->ItemId = id;
    item->Count = count;
    item->ItemType = type;
    item->Star = star;
    item->StrengthLevel = level;
    return item;
}

class ItemSlots : public support::PagesTest {
protected:
    ItemSlots() {
        node_ = &Show("item/itemSlot");
        slot_ = node_->GetComponent<ItemSlot>();
    }
    std::string TextOf(const std::string& path) const { return node_->Get<engine::Text>(path).GetText(); }
    bool Shows(const std::string& path) const { return node_->At(path).ActiveSelf(); }

    engine::Node* node_ = nullptr;
    ItemSlot* slot_ = nullptr;
};

TEST_F(ItemSlots, CountLevelAndStarFollowTheRecord) {
    constexpr int32_t kPill = 1401;
    constexpr int32_t kSword = 798;
    // A single piece shows no number, hence the empty counts. The pill's level 5 has to stay
    // hidden while the sword's 7 reads "+7", since the level belongs to equipment. An empty
    // nameHex leaves the colour unchecked.
    const struct {
        std::shared_ptr<Data::GameItem> item;
        std::string count;
        std::string level;  // Empty: hidden.
        std::string nameHex;
        bool glow;
    } cases[] = {
        {Record(kPill, 1, Data::ItemType::CostItem, 0, 5), "", "", "", false},
        {Record(kPill, 2, Data::ItemType::CostItem), "2", "", "", false},
        {Record(kPill, 12345, Data::ItemType::CostItem), UtilsExtend::NumShowChinese(12345), "", "", false},
        {Record(kSword, 1, Data::ItemType::Weapon, 3, 7), "", "+7", "BD12E0", true},
        {Record(kSword, 1, Data::ItemType::Weapon, 0, 0), "", "", "FBFFFE", false},
    };
    // The order of the cases matters: the plain sword comes right after the one with three stars
    // on the same slot, so its level, colour and glow must all be taken back.
    for (const auto& c : cases) {
        slot_->Show(c.item);
        EXPECT_TRUE(node_->ActiveSelf());
        // This compares shared pointers: the slot has to hand back the very record it was given,
        // not an equal copy.
        EXPECT_EQ(slot_->thisItem(), c.item);
        EXPECT_EQ(TextOf("count"), c.count) << c.item->Count;
        EXPECT_EQ(Shows("level"), !c.level.empty());
        if (!c.level.empty()) {
            EXPECT_EQ(TextOf("level"), c.level);
        }
        if (!c.nameHex.empty()) {
            EXPECT_EQ(node_->Get<engine::Text>("name").GetColor(), UtilsExtend::HexToColor(c.nameHex));
        }
        // Other items than equipment glow with the stars of their catalogue row.
        const bool equipment = Extend::IsEquip(c.item->ItemType);
        const int32_t stars = PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(c.item->ItemId)->Stars;
        EXPECT_EQ(Shows("effect"), equipment ? c.glow : stars != 0);
    }
    EXPECT_EQ(TextOf("name"), PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(kSword)->Name);
}

TEST_F(ItemSlots, ShowsByIdAndCellAndKeepsWhatAShowDoesNotSet) {
    // The marks are chained after Show because a show clears the check; set before it, the check
    // would be gone.
    slot_->Show(Record(798, 1, Data::ItemType::Weapon, 3)).SetEquipMark(true).SetCheck(true);
    EXPECT_TRUE(Shows("check"));
    // Shown by id, the same sword has no stars; the worn mark stays, the check goes.
    slot_->Show(798);
    EXPECT_EQ(node_->Get<engine::Text>("name").GetColor(), UtilsExtend::HexToColor("FBFFFE"));
    EXPECT_FALSE(Shows("effect"));
    EXPECT_TRUE(Shows("takeMark"));
    EXPECT_FALSE(Shows("check"));

    // In the text form the id stands before the # and the count after it. A count of 1 is left
    // blank here too, as with a record.
    slot_->Show("3000#500");
    EXPECT_EQ(TextOf("count"), "500");
    slot_->Show("3009#1");
    EXPECT_EQ(TextOf("count"), "");
    EXPECT_EQ(TextOf("name"), "藏宝图");

    // An unknown id leaves the treasure map where it was.
    slot_->Show(999999);
    EXPECT_EQ(TextOf("name"), "藏宝图");
    EXPECT_THAT(problems_.Take(), ElementsAre("error item id -> 999999"));

    // A count beyond 32 bits reads as 0, which hides the slot.
    slot_->Show("3000#99999999999");
    EXPECT_FALSE(node_->ActiveSelf());
    EXPECT_THAT(problems_.Take(), ElementsAre("item is null"));
    // The game's switch for its error log silences it too.
    Log::show = false;
    slot_->Show("3000#99999999999");
    // The switch is shared by the whole process. Left off, it would keep the error lines of later
    // tests from being recorded.
    Log::show = true;
    EXPECT_THAT(problems_.Take(), ElementsAre());
}

TEST_F(ItemSlots, AHugeCountDropsItsDecimalWhereTheSlotIsTooSmallForIt) {
    constexpr int32_t kPill = 1401;
    // The largest whole number below 2^53. In units of 百亿, ten to the tenth, it is 900719.925...,
    // which gives the 900719.9 of the long form and the 900719 of the short one.
    constexpr int64_t kHuge = 9'007'199'254'740'991;
    const struct {
        float size;
        const char* count;
    } cases[] = {
        {96, "900719.9百亿"},  // the template's size has room for the whole form
        {62, "900719百亿"},
        {96, "900719.9百亿"},  // and a slot made large again shows it whole again
    };
    // The record is shown once, ahead of the loop, so SetSize by itself has to choose the form of
    // the count again, in both directions.
    slot_->Show(Record(kPill, kHuge, Data::ItemType::CostItem));
    for (const auto& [size, count] : cases) {
        slot_->SetSize({size, size});
        EXPECT_EQ(TextOf("count"), count) << size;
        // Whatever the form, it fits the slot once shrunk.
        const auto& label = node_->Get<engine::Text>("count");
        // One unit of slack allows for rounding in the measured text.
        EXPECT_LE(label.RenderedSize().x, node_->At("count").Size().x + 1) << size;
    }
    // Small counts keep their decimal in any slot.
    slot_->Show(Record(kPill, 123456, Data::ItemType::CostItem));
    // 123456 is 12.3456 万, shown with one decimal.
    EXPECT_EQ(TextOf("count"), "12.3万");
}

TEST_F(ItemSlots, ATapShowsTheDescriptionUntilAPageBindsItsOwn) {
    slot_->Show(3009).ClickEventOpenDialog();
    Step();
    TapOn(*node_);
    const auto* map = PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(3009);
    EXPECT_THAT(view_.Take(), ElementsAre("alert 名称:" + map->Name + "\n" + map->Explain));
}

TEST(AttributeText, ShowsTheNonZeroValuesInTheirOrderWithTheirUnits) {
    // The order is the text's own, not that of the fields: designated initialisers follow the
    // declaration, so AtkSpeedVal is declared after HpRecover, yet it is written first. Negative
    // values keep their sign. DmgSuckRate has no wording, so a record with nothing else gives an
    // empty text.
    const struct {
        Data::Attribute attribute;
        std::string text;
    } cases[] = {
        {{.Hp = 100, .Atk = 20, .Dodge = 5}, "气血:100\t外功:20\t躲避率:5%"},
        {{}, ""},
        {{.DmgTotalDown = -30}, "伤害吸收:-30%"},
        {{.MagicRateUp = 10, .MDefRateUp = 20}, "法力百分比:10\t法防百分比:20"},
        {{.DmgSuckRate = 7}, ""},
        {{.HpRecover = 3, .HpPercentSec = 2, .AtkSpeedVal = 1500}, "攻击速度值:1500\t回血:3/s\t最大生命回复:2%/s"},
    };
    for (const auto& c : cases) EXPECT_EQ(extendItemShowCell::GetAttributeText(c.attribute, "\t"), c.text);
    // Without a separator argument the entries are joined by line breaks.
    EXPECT_EQ(extendItemShowCell::GetAttributeText({.Hp = 1, .Mp = 2}), "气血:1\n内力:2");
}

TEST(AttributeList, ReusesItsRowsAndHidesTheRest) {
    engine::World world;
    engine::Node& content = world.Root().AddChild("content");
    // The list starts with a single row carrying a Text; the further rows are made from the call
    // below, which brings the count from 1 to 5.
    content.AddChild("row").AddComponent<engine::Text>();
    auto shown = [&] {
        std::vector<std::string> texts;
        for (const auto& row : content.Children()) {
            if (row->ActiveSelf()) texts.push_back(row->GetComponent<engine::Text>()->GetText());
        }
        return texts;
    };
    const Data::Attribute five{.Hp = 1, .Mp = 2, .Atk = 3, .Def = 4, .Dodge = 5};
    extendItemShowCell::PutAttributeInContentView(five, content);
    EXPECT_EQ(content.ChildCount(), 5);
    // Two values fill the first two of the five rows and the other three are hidden, not removed.
    // The next call needs all five again and still finds the count at 5.
    extendItemShowCell::PutAttributeInContentView({.Hp = 100, .Dodge = 5}, content);
    EXPECT_THAT(shown(), ElementsAre("气血:100", "躲避率:5%"));
    extendItemShowCell::PutAttributeInContentView(five, content);
    EXPECT_THAT(shown(), ElementsAre("气血:1", "内力:2", "外功:3", "外防:4", "躲避率:5%"));
    EXPECT_EQ(content.ChildCount(), 5);
    extendItemShowCell::PutAttributeInContentView({}, content);
    EXPECT_THAT(shown(), ElementsAre());
}

}  // namespace
