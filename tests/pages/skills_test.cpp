/*
 * Checks the texts and sums of the skill rules on hand-made table rows, then drives the skill
 * panel by taps and compares the role record with what is drawn. The fixture empties the record
 * and replaces the item picker with a recorder, so no picker window opens and a test confirms a
 * choice by calling a stored callback. The usual order is to learn skills, Open, tap a row,
 * Strengthen, then call the pick. Expected levels and remainders are worked out from the
 * configured needs, so they follow the table.
 */
#include <gmock/gmock.h>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pages/page_links.h"
#include "pages/skills/skill_page.h"
#include "pages/skills/skill_rules.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
namespace Rules = Pages::Skills;
using PlanTable::ConfigManager;

// The row is used unchecked, so the level must be one the table has; the tests stay within 1 to
// 99.
int64_t NeedOf(int32_t level) {
    return ConfigManager::GetConfigById<PlanTable::SkillUpNeed>(level)->UpNeed;
}

TEST(SkillRules, TheDetailsReadTheRowAndTheLevel) {
    // Three different values, so each damage line shows which attribute it was taken from.
    const Data::Attribute total{.Atk = 1000, .NeiGong = 300, .Magic = 400};
    PlanTable::Skill fists;
    fists.InjuryType = "1#3";
    fists.HurtPer = 150;
    fists.HurtPerUp = 10;
    fists.HurtHit = 20;
    fists.HurtHitUp = 5;
    fists.Weight = 1050;
    fists.SkillCd = 1500;
    fists.SkillType = 1;
    fists.Explain = "拳如流星。";
    const Data::GameSkill level2{.SkillId = 1, .Level = 2};
    // The growth is multiplied by the full level, not by level minus one. At level 2 the flat part
    // is 20 + 2 * 5 = 30 and the percentage 150 + 2 * 10 = 170, giving 1700 from Atk 1000 and 680
    // from Magic 400.
    EXPECT_EQ(Rules::DamageLines(fists, level2, total),
              "<color=#ff6b5e>物理伤害:30(1700)</color>\n<color=#7fb4ff>心法伤害:30(680)</color>");
    // The weight is shown as hundredths of a percent with one decimal: 1050 reads 10.5% and 3100
    // reads 31.0%.
    EXPECT_EQ(Rules::AttributeText(fists, level2, total),
              "技能冷却:1500毫秒  释放权重10.5%触发以下属性\n拳如流星。\n" + Rules::DamageLines(fists, level2, total));

    // No cool-down, inner damage alone, and kinds the game does not know.
    fists.SkillCd = 0;
    // Kind 2 draws on NeiGong: 170% of 300 is 510. Kind 9 adds no line and does not disturb the
    // one before it.
    fists.InjuryType = "2#9";
    fists.Weight = 3100;
    EXPECT_EQ(Rules::AttributeText(fists, level2, total),
              "技能冷却:无冷却  释放权重31.0%触发以下属性\n拳如流星。\n<color=#ffd75e>内功伤害:30(510)</color>");

    // A secret manual shows its passive attributes, tab-separated, and deals no damage.
    PlanTable::Skill manual;
    manual.SkillType = 7;
    manual.SkillCd = -1;
    manual.Weight = 1;
    // A damage kind is set on purpose: the type of the skill has to suppress the damage text, not
    // an empty field.
    manual.InjuryType = "1";
    manual.Attribute = {"1#1000", "5#30"};
    manual.AttributeUp = {"1#250"};
    const std::string text = Rules::AttributeText(manual, Data::GameSkill{.SkillId = 608, .Level = 3}, total);
    EXPECT_THAT(text, HasSubstr("\n技能被动属性:"));
    EXPECT_THAT(text, HasSubstr("\t"));
    // Attribute 1 at level 3 is 1000 + 3 * 250 = 1750, again with the full level. Attribute 5 has
    // no growth entry.
    EXPECT_THAT(text, HasSubstr("1750"));
    EXPECT_THAT(text, Not(HasSubstr("伤害")));
}

/// The hub with its kung-fu panel on screen, over a record that each test dresses.
class SkillPanel : public support::PagesTest {
protected:
    SkillPanel() {
        Role().RoleSkills.clear();
        Role().PosSkillList.clear();
        Role().Package.clear();
        // Keeps what the panel offers instead of opening a window. The callback is moved into
        // picks and runs when a test calls it, which may be after the record has changed.
        Pages::PageLinks::pickItem = [this](const ItemList& items, std::string_view title, auto pick) {
            offered.push_back(items);
            titles.emplace_back(title);
            picks.push_back(std::move(pick));
        };
    }
    // The recorder captures this fixture, so it must be dropped before the fixture goes.
    ~SkillPanel() override { Pages::PageLinks::pickItem = {}; }

    static DataBase::RoleData& Role() { return DataBase::GetRoleData(); }
    // Level and Exp are set on the object the record holds, and that same object is returned. The
    // panel is not redrawn, so a skill learned after Open shows up at the next refresh.
    static std::shared_ptr<Data::GameSkill> Learn(int32_t id, int32_t level = 1, int64_t exp = 0) {
        Role().AddSkill(id);
        auto skill = Role().RoleSkills.at(id);
        skill->Level = level;
        skill->Exp = exp;
        return skill;
    }
    // Looks the stack up with its item id as uid, so it suits stackable items. The returned
    // pointer keeps the item alive after the bag has dropped it.
    static std::shared_ptr<Data::GameItem> Insight(int32_t id, int64_t count) {
        Role().AddItemToPackage(id, count, false);
        return DataBase::GetItemByUID(id);
    }

    // The panel is one tab of the hub, so it is reached by tapping its button as a player would.
    // page_ is the panel and hub_ stays at hand for switching tabs.
    void Open() {
        hub_ = &Show("rolePage/rolePage");
        Step(2);
        TapOn(hub_->At("btnGroup/btn3"));
        page_ = &hub_->At("skillList");
    }
    SkillPage& Page() { return page_->Get<SkillPage>(); }
    // The at call throws for a skill that has no row, which fails the test at that point.
    engine::Node& Row(int32_t skill) { return *Page().Rows().at(skill); }
    std::string RowText(int32_t skill, const char* path) { return Row(skill).Get<engine::Text>(path).GetText(); }
    // Gives the skill ids in the order shown. It walks the content's children and finds each one's
    // skill by comparing nodes, because the order of the map of rows says nothing about the
    // screen. Hidden children are skipped.
    std::vector<int32_t> Listed() {
        std::vector<int32_t> ids;
        engine::Node& content = page_->At("bagList/view/content");
        for (int i = 0; i < content.ChildCount(); ++i) {
            if (!content.Child(i).ActiveSelf()) continue;
            for (const auto& [id, row] : Page().Rows()) {
                if (row.Get() == &content.Child(i)) ids.push_back(id);
            }
        }
        return ids;
    }
    engine::Node& Place(int pos) { return page_->At("posList/posList/pos" + std::to_string(pos)); }
    std::string PlaceName(int pos) { return Place(pos).Get<engine::Text>("name").GetText(); }
    std::string Detail(const char* path) {
        return page_->Get<engine::Text>(std::string("itemInfo/SkillAttribute/") + path).GetText();
    }
    // Asks the whole hierarchy, so details inside a hidden panel do not count as shown.
    bool DetailsShown() { return page_->At("itemInfo/SkillAttribute").ActiveInHierarchy(); }
    void Strengthen() { TapOn(page_->At("itemInfo/SkillAttribute/StrengthBtn")); }

    engine::Node* hub_ = nullptr;
    engine::Node* page_ = nullptr;
    // The three lists grow together: the same index in each belongs to the same request.
    std::vector<ItemList> offered;
    std::vector<std::string> titles;
    std::vector<std::function<void(const Data::GameItem&)>> picks;
};

TEST_F(SkillPanel, ListsLearnedSkillsHighestFirstWithoutNormalAttacks) {
    Open();
    EXPECT_TRUE(page_->At("bagList/Empty").ActiveInHierarchy());
    EXPECT_TRUE(page_->At("itemInfo/Empty").ActiveInHierarchy());
    EXPECT_FALSE(DetailsShown());

    for (const int32_t id : {6, 2, 220, 608, 105}) Learn(id);
    // Half the need of level 4, for the bar check below. Integer division may drop a half, hence
    // the tolerance there.
    Learn(20, 4, NeedOf(4) / 2);
    // Put straight into the map, not through AddSkill. The expected list leaves out both this id
    // and 2.
    Role().RoleSkills[999999] = std::make_shared<Data::GameSkill>(Data::GameSkill{.SkillId = 999999, .Level = 1});
    // The panel was already open when the skills were learned, so it is redrawn by hand.
    Page().flashSkillPage();
    EXPECT_FALSE(page_->At("bagList/Empty").ActiveInHierarchy());
    EXPECT_THAT(Listed(), ElementsAre(608, 220, 105, 20, 6));
    EXPECT_EQ(RowText(20, "Level"), "Lv.4");
    EXPECT_EQ(RowText(20, "Name"), "吸心大法");
    EXPECT_EQ(RowText(220, "Type"), "脚踢");
    EXPECT_EQ(RowText(608, "Type"), "秘籍");
    EXPECT_NEAR(Row(20).Get<engine::Image>("bar/val").FillAmount(), 0.5, 0.1);
}

TEST_F(SkillPanel, ATapShowsTheDetailsAndASecondClearsThem) {
    Learn(6);
    Learn(608);
    Learn(220, 2, 3);
    Open();
    TapOn(Row(220));
    EXPECT_TRUE(DetailsShown());
    EXPECT_FALSE(page_->At("itemInfo/Empty").ActiveInHierarchy());
    EXPECT_TRUE(Row(220).At("on").ActiveSelf());
    EXPECT_EQ(Detail("SkillName"), "鸳鸯腿  Lv.2");
    EXPECT_EQ(Detail("bar/Text"), "3/" + std::to_string(NeedOf(2)));
    EXPECT_THAT(Detail("Attribute"), HasSubstr("技能冷却:1000毫秒  释放权重15.0%"));

    // Choosing another skill moves the mark, so the old row must lose it. A second tap on the same
    // row then clears the choice, and Selected becomes null.
    TapOn(Row(6));
    EXPECT_FALSE(Row(220).At("on").ActiveSelf());
    EXPECT_EQ(Detail("SkillName"), "通臂拳  Lv.1");
    TapOn(Row(6));
    EXPECT_FALSE(Row(6).At("on").ActiveSelf());
    EXPECT_FALSE(DetailsShown());
    EXPECT_TRUE(page_->At("itemInfo/Empty").ActiveInHierarchy());
    EXPECT_EQ(Page().Selected(), nullptr);

    // The typeface has no tab: a secret manual's attributes show wide spaces between them.
    TapOn(Row(608));
    EXPECT_THAT(Detail("Attribute"), HasSubstr("技能被动属性:"));
    EXPECT_THAT(Detail("Attribute"), HasSubstr("\u3000"));
    EXPECT_THAT(Detail("Attribute"), Not(HasSubstr("\t")));
}

TEST_F(SkillPanel, TheChoiceOutlivesHidingAndTheMarkFollowsItsSkill) {
    Learn(6);
    Learn(8);
    Open();
    TapOn(Row(6));
    // A book learned in the bag puts a new skill at the top: the rows shift under the mark.
    Learn(220);
    Role().RoleSkills.at(6)->Level = 3;
    // Leaving the tab and coming back redraws the list and the details from the record, which is
    // how the new row and level 3 appear.
    TapOn(hub_->At("btnGroup/btn1"));
    TapOn(hub_->At("btnGroup/btn3"));
    EXPECT_THAT(Listed(), ElementsAre(220, 8, 6));
    EXPECT_TRUE(DetailsShown());
    EXPECT_EQ(Detail("SkillName"), "通臂拳  Lv.3");
    EXPECT_TRUE(Row(6).At("on").ActiveSelf());
    EXPECT_FALSE(Row(220).At("on").ActiveSelf());
    EXPECT_FALSE(Row(8).At("on").ActiveSelf());
    // One tap clears the details, which shows that the skill was still chosen and not merely drawn
    // as marked.
    TapOn(Row(6));
    EXPECT_FALSE(DetailsShown());
}

TEST_F(SkillPanel, PlacesTakeTheChosenSkillAndGiveItBack) {
    for (const int32_t id : {6, 8, 220}) Learn(id);
    Role().SetSkillOnPos(2, 6);
    Role().SetSkillOnPos(4, 8);
    Open();
    EXPECT_EQ(PlaceName(2), "通臂拳");
    EXPECT_EQ(Place(2).Get<engine::Text>("level").GetText(), "Lv.1");
    EXPECT_EQ(PlaceName(1), "<color=#A1A1A1>点击\n上阵</color>");
    EXPECT_EQ(Place(1).Get<engine::Text>("level").GetText(), "");

    // With nothing chosen, a tap on a place shows a hint and leaves both filled places as they
    // were.
    TapOn(Place(1));
    EXPECT_THAT(view_.Take(), ElementsAre("fly 当前还未选择技能"));
    EXPECT_THAT(Role().PosSkillList, ElementsAre(std::pair(2, 6), std::pair(4, 8)));

    // The skill of place 2 moves to place 4, whose skill is no longer slotted.
    TapOn(Row(6));
    TapOn(Place(4));
    EXPECT_THAT(Role().PosSkillList, ElementsAre(std::pair(4, 6)));
    EXPECT_EQ(PlaceName(4), "通臂拳");
    EXPECT_THAT(PlaceName(2), HasSubstr("上阵"));
    // Its own place gives it back.
    TapOn(Place(4));
    EXPECT_THAT(Role().PosSkillList, IsEmpty());
    // A tap on another row replaces the choice, so place 5 gets 220 without 6 being cleared first.
    TapOn(Row(220));
    TapOn(Place(5));
    EXPECT_THAT(Role().PosSkillList, ElementsAre(std::pair(5, 220)));
}

TEST_F(SkillPanel, StrengtheningSpendsAWholeStackOfInsight) {
    Learn(6);
    // Not an insight item: it must be missing from the offer and keep its count of 5.
    Role().AddItemToPackage(1331, 5, false);
    Insight(1200, 2);
    const auto stack = Insight(1203, 3);
    Open();
    TapOn(Row(6));
    Strengthen();
    ASSERT_EQ(picks.size(), 1U);
    EXPECT_EQ(titles.front(), "请选择投入材料\n投入将全部投入");
    std::vector<int32_t> offeredIds;
    for (const auto& item : offered.front()) offeredIds.push_back(item->ItemId);
    EXPECT_THAT(offeredIds, ElementsAre(1200, 1203));

    // Three of 50 make 150: level 1 (5) to level 5 and on.
    picks.front()(*stack);
    // Repeats the expected climb: pay the need of the current level, go up one, and stop when the
    // rest is too small. A rest equal to the need still buys the level.
    int64_t left = 150;
    int32_t level = 1;
    while (left >= NeedOf(level)) left -= NeedOf(level++);
    const auto& skill = Role().RoleSkills.at(6);
    EXPECT_EQ(skill->Level, level);
    EXPECT_EQ(skill->Exp, left);
    EXPECT_FALSE(DataBase::GetItemByUID(1203));
    EXPECT_EQ(Role().GetItemCountByItemId(1200), 2);
    EXPECT_EQ(Role().GetItemCountByItemId(1331), 5);
    EXPECT_EQ(RowText(6, "Level"), "Lv." + std::to_string(level));
    EXPECT_EQ(Detail("SkillName"), "通臂拳  Lv." + std::to_string(level));
    EXPECT_EQ(Detail("bar/Text"), std::to_string(left) + "/" + std::to_string(NeedOf(level)));
}

TEST_F(SkillPanel, AHugeStackCountsIn64BitsAndTheTopLevelTakesNoMore) {
    Learn(6);
    Learn(8, 99);
    // Three thousand million of the top grade: beyond 32 bits, whether counted or multiplied.
    const auto stack = Insight(1204, 3'000'000'000);
    // Each piece is worth 200, so 3,000,000,000 of them make 600,000,000,000.
    EXPECT_EQ(Rules::MaterialProgress(*stack), 600'000'000'000);
    Open();
    TapOn(Row(6));
    Strengthen();
    ASSERT_EQ(picks.size(), 1U);
    picks.front()(*stack);
    int64_t toTop = 0;
    // The need of level 99 is part of the sum: the skill rises 98 times, from 1 to 99, and the
    // expected Exp has 99 needs taken off. What is left over stays in Exp and is not lost.
    for (int32_t level = 1; level <= 99; ++level) toTop += NeedOf(level);
    EXPECT_EQ(Role().RoleSkills.at(6)->Level, 99);
    EXPECT_EQ(Role().RoleSkills.at(6)->Exp, 600'000'000'000 - toTop);
    EXPECT_FALSE(DataBase::GetItemByUID(1204));

    // At the top the button refuses before any window opens.
    Insight(1204, 5);
    Strengthen();
    EXPECT_THAT(view_.Take(), ElementsAre("fly 已强化至顶级"));
    // Still one request from before, so the refusal came without asking for material.
    EXPECT_EQ(picks.size(), 1U);
    TapOn(Row(8));
    Strengthen();
    EXPECT_THAT(view_.Take(), ElementsAre("fly 已强化至顶级"));
    EXPECT_EQ(Role().GetItemCountByItemId(1204), 5);
}

TEST_F(SkillPanel, APickConfirmedLateFindsTheSkillAndTheStackAfresh) {
    // One level below the top, so the first pick is enough to reach it and the second finds no
    // room.
    Learn(6, 98);
    Learn(8);
    const auto big = Insight(1204, 10);
    const auto small = Insight(1200, 4);
    Open();
    TapOn(Row(6));
    // Two windows' worth of picks, the second confirmed after the first has done its work.
    Strengthen();
    Strengthen();
    ASSERT_EQ(picks.size(), 2U);
    picks[0](*big);
    EXPECT_EQ(Role().RoleSkills.at(6)->Level, 99);
    const int64_t exp = Role().RoleSkills.at(6)->Exp;
    picks[1](*small);
    EXPECT_EQ(Role().RoleSkills.at(6)->Exp, exp);
    EXPECT_EQ(Role().GetItemCountByItemId(1200), 4) << "a top-level skill leaves the stack alone";

    // A stack spent elsewhere gives nothing.
    TapOn(Row(8));
    Strengthen();
    ASSERT_EQ(picks.size(), 3U);
    // The bag no longer has the stack, but small still holds the item, so the callback gets a
    // valid object and has to look in the bag to find it gone.
    DataBase::TakeItemFromPackage(1200, 4);
    picks[2](*small);
    EXPECT_EQ(Role().RoleSkills.at(8)->Exp, 0);
    EXPECT_EQ(Role().RoleSkills.at(8)->Level, 1);
}

}  // namespace
