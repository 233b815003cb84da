/*
 * Checks the ranking page against real uploads: players join through a GameService on the same
 * data folder that the running server uses, then the page is opened and its rows and podium are
 * read back. Open waits for the first reply, while TurnOn taps a tab and leaves time for its
 * reply. Rows and Column read what is visible at the moment of the call, so they have to be called
 * again after each change. The wording and preparation of values are tested on their own, without
 * engine or service.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/bytes/compress.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "net/serializer/proto.h"
#include "pages/rank/rank_page.h"
#include "pages/rank/rank_rules.h"
#include "service/game_service.h"
#include "tests/pages/pages_fixture.h"

namespace {

using testing::ElementsAre;
namespace Rank = Pages::Rank;

// The background of the player's own row; the other rows are checked against kWhite.
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

TEST(RankWords, ValuesPlacesAndDivisions) {
    // From ten thousand on, values are shown in units of 万 with one decimal, so 12345 becomes
    // 1.2万, while 60 stays as it is.
    EXPECT_EQ(Rank::ValueText("战力", 12345), "战力\n1.2万");
    EXPECT_EQ(Rank::ValueText("等级", 60), "等级\n60");
    // The index counts from 0 and the place from 1. The first three places are plain digits, and
    // from index 3 on the number is wrapped in a white colour tag.
    const std::vector<std::pair<int, std::string>> places{
        {0, "1"}, {2, "3"}, {3, "<color=white>4</color>"}, {99, "<color=white>100</color>"}};
    for (const auto& [index, text] : places) EXPECT_EQ(Rank::PlaceText(index), text) << index;

    // Beans are shared records, so each divisor gets a new list and no case can see values that an
    // earlier one divided.
    const auto beans = [] {
        return Rank::Beans{std::make_shared<Data::RankBean>(Data::RankBean{.Val = 25}), nullptr,
                           std::make_shared<Data::RankBean>(Data::RankBean{.Val = -15})};
    };
    // Divisors 0 and 1 leave the values alone. With 10, 25 becomes 2 and -15 becomes -1, cut
    // towards zero as in integer division.
    for (const auto& [div, first, second] :
         std::vector<std::tuple<int32_t, int64_t, int64_t>>{{0, 25, -15}, {1, 25, -15}, {10, 2, -1}}) {
        const Rank::Beans shown = Rank::Prepared(beans(), div);
        // The null bean in the middle is dropped, so two of the three remain and the second shown
        // is the -15.
        ASSERT_EQ(shown.size(), 2U);
        EXPECT_EQ(shown[0]->Val, first) << div;
        EXPECT_EQ(shown[1]->Val, second) << div;
    }
}

/// Players who have uploaded their characters to the running service, ranked by it.
class Ranking : public support::PagesTest {
protected:
    /// Registers, logs in and uploads; the account's id. Each player comes from a network of their own.
    int64_t Join(const std::string& account, Data::RoleData role) {
        EXPECT_TRUE(game_.Register({.Account = account, .Passwd = "secret-word"}, account).Succeed);
        // The login gives both the token that the upload must carry and the account id that is
        // later compared with RoleUid.
        const auto login = game_.Login({.Account = account, .Passwd = "secret-word"});
        const auto zipped = Compress::CompressData(Serializer::Proto::Marshal(role));
        EXPECT_TRUE(game_.Upload({.Token = login.Token, .ZipPlayerData = zipped}).Succeed);
        return login.AccountId;
    }
    engine::Node& Open() {
        page_ = &Show("secondPage/rank/rankList");
        // Either outcome ends the wait, rows or the empty notice, so a ranking without players
        // does not run into the limit.
        EXPECT_TRUE(PlayUntil([&] { return !Rows().empty() || page_->At("list/Empty").ActiveSelf(); }, 10));
        Step(2);
        return *page_;
    }
    /// The rows on show, by place.
    std::vector<engine::Node*> Rows() const {
        std::vector<engine::Node*> rows;
        // Bound can hold empty or switched-off views, and only the active ones count as rows.
        for (const auto& view : page_->Get<InfinityScrollView>("list").Bound()) {
            if (view && view->ActiveSelf()) rows.push_back(view.Get());
        }
        return rows;
    }
    std::vector<std::string> Column(const char* child) const {
        std::vector<std::string> texts;
        for (engine::Node* row : Rows()) texts.push_back(row->Get<engine::Text>(child).GetText());
        return texts;
    }
    void TurnOn(const char* tab) {
        TapOn(page_->At(std::string("list/btnGroup/") + tab));
        // The old rows are still active after the tap, so waiting for rows as Open does would end
        // at once. A fixed stretch of play gives the reply time to arrive.
        Play(1);
    }

    // Shares the server's data folder, so what is uploaded here turns up in the page's requests.
    // The folder belongs to a base class and therefore exists before this member is made.
    service::GameService game_{folder.Path() / "data"};
    engine::Node* page_ = nullptr;
};

TEST_F(Ranking, RowsComeInTheServiceOrderWithTheirPlacesAndOnlyTheOwnRowIsRed) {
    const auto adverts = std::make_shared<Data::AdFlashTimeData>(Data::AdFlashTimeData{.DiamondWatchTotalTimes = 3});
    Join("qingfeng", {.Level = 12, .RoleName = "令狐冲", .BattleCnt = 12345});
    const int64_t own =
        Join("mingyue", {.Level = 40, .RoleName = "任盈盈", .AdFlashTimeData = adverts, .BattleCnt = 90});
    Join("songtao", {.Level = 7, .RoleName = "林平之", .BattleCnt = 800});
    Join("zhuque", {.Level = 3, .RoleName = "岳灵珊", .BattleCnt = 50});
    // Set before the page opens, so that the rows are already compared with this id when they are
    // first filled.
    DataBase::GetRoleData().RoleUid = own;

    Open();
    EXPECT_THAT(Column("name"), ElementsAre("任盈盈", "令狐冲", "林平之", "岳灵珊"));
    EXPECT_THAT(Column("val"), ElementsAre("等级\n40", "等级\n12", "等级\n7", "等级\n3"));
    EXPECT_THAT(Column("rank"), ElementsAre("1", "2", "3", "<color=white>4</color>"));
    std::vector<bool> red;
    for (engine::Node* row : Rows()) red.push_back(row->Get<engine::Image>().GetColor() == kRed);
    EXPECT_THAT(red, ElementsAre(true, false, false, false));
    EXPECT_EQ(Rows()[1]->Get<engine::Image>().GetColor(), kWhite);
    EXPECT_TRUE(Rows()[0]->At("medal1").ActiveSelf());
    EXPECT_FALSE(Rows()[3]->At("medal1").ActiveSelf());
    EXPECT_EQ(page_->Get<engine::Text>("podium/first/name").GetText(), "任盈盈");
    EXPECT_EQ(page_->Get<engine::Text>("podium/third/val").GetText(), "等级\n7");

    TurnOn("atkBtn");
    // Ordered by BattleCnt now, 12345, 800, 90 and 50, which moves the own row from first to
    // third.
    EXPECT_THAT(Column("name"), ElementsAre("令狐冲", "林平之", "任盈盈", "岳灵珊"));
    EXPECT_EQ(Column("val")[0], "战力\n1.2万");
    EXPECT_EQ(Rows()[2]->Get<engine::Image>().GetColor(), kRed);
    // This row was red on the level tab, so the colour has to be set back for other players and
    // not only set for the own one.
    EXPECT_EQ(Rows()[0]->Get<engine::Image>().GetColor(), kWhite);
    TurnOn("adBtn");
    EXPECT_EQ(Column("val")[0], "观看\n3");

    // The level tab asks again, though the first showing fetched it already.
    Join("baihu", {.Level = 99, .RoleName = "东方不败"});
    TurnOn("lvBtn");
    EXPECT_EQ(Column("name")[0], "东方不败");
}

TEST_F(Ranking, NamesAreDrawnAsTypedAndNotAsTags) {
    const std::string tagged = "<color=#ff0000>剑</color><size=80>圣</size>";
    Join("mingyue", {.Level = 40, .RoleName = tagged});
    Open();
    for (const char* path : {"name", "podium/first/name"}) {
        // The path's first letter picks where to look: name is read from the first list row, and
        // the podium path from the page.
        const engine::Text& text =
            path[0] == 'n' ? Rows().at(0)->Get<engine::Text>("name") : page_->Get<engine::Text>(path);
        EXPECT_EQ(text.GetText(), tagged) << path;
        // GetText gives back the raw string whether or not tags are drawn as such. It is the
        // switched-off rich text that makes them appear as typed.
        EXPECT_FALSE(text.Rich()) << path;
    }
}

TEST_F(Ranking, OnlyTheLatestRequestIsShownAndAnEmptyRankingHidesTheRows) {
    Join("qingfeng", {.Level = 12, .RoleName = "令狐冲", .BattleCnt = 500});
    Open();
    ASSERT_EQ(Rows().size(), 1U);
    // Two tabs in one frame: whichever reply comes last, the list is the second tab's.
    page_->Get<engine::Toggle>("list/btnGroup/atkBtn").SetIsOn(true);
    page_->Get<engine::Toggle>("list/btnGroup/adBtn").SetIsOn(true);
    Play(1);
    // A player without advert data counts as 0. Had the first tab's reply won, the cell would
    // carry its label and the 500 instead.
    EXPECT_THAT(Column("val"), ElementsAre("观看\n0"));
    EXPECT_FALSE(page_->At("list/Empty").ActiveSelf());

    // Handed straight to the page, because the service has a player to rank by now.
    page_->Get<RankPage>().ShowRankList({}, "等级", 1);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(page_->At("list/Empty").ActiveSelf());
    // An empty podium place shows a placeholder, so the name from the earlier list must not
    // linger.
    EXPECT_EQ(page_->Get<engine::Text>("podium/first/name").GetText(), "虚位以待");

    // The veil closes the page, and so does the window's own button.
    EXPECT_TRUE(page_->At("bg").GetComponent<engine::Button>());
    TapOn(page_->At("window/close"));
    EXPECT_FALSE(page_->ActiveSelf());
}

}  // namespace
