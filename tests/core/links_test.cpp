/*
 * Checks the player's rules against the storage and service links that ConnectServices sets up,
 * where the fixture of the other player tests uses fakes. The tests act through the cache, the
 * store link or the battle's rules, then read the result back from DataBase, the storage or the
 * quit counter. The links are static, so they outlive a test and are cleared after it.
 */
#include "core/battle/store_player.h"
#include "core/player/service_links.h"
#include "foundation/cache/player_cache.h"
#include "net/host.h"
#include "net/http/service_provider.h"
#include "tests/core/player_fixture.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

/// The player's rules on the real preferences and service client, without a login.
class PlayerLinks : public support::EngineTest {
protected:
    PlayerLinks() {
        test::LoadShippedConfig();
        Player::ConnectServices([this] { ++quits; });
    }
    // The quit action captures this fixture, so the link has to go before `quits` does. This body
    // runs while the members still exist.
    ~PlayerLinks() override {
        Player::PlayerLinks::storage = nullptr;
        Player::PlayerLinks::service = nullptr;
        Player::PlayerLinks::mainFighter = nullptr;
        Player::PlayerLinks::quit = nullptr;
        net::SetPlayerStore(nullptr);
    }

    int quits = 0;
};

TEST_F(PlayerLinks, KeepTheSaveInTheCachesFormAndADamagedOneAsItStands) {
    Player::PreferenceStorage storage;
    ASSERT_TRUE(storage.Set("a", "存档"));
    EXPECT_EQ(PlayerCache::RestoreInLocal<std::string>("a"), "存档");
    EXPECT_EQ(storage.Get("a"), "存档");
    EXPECT_EQ(storage.Get("b"), std::nullopt);

    // This text is no readable save, so the role starts nameless while the text itself is kept
    // unchanged under the damaged key.
    PlayerCache::StoreText(DataBase::roleDataKey, "{\"Data\": 3");
    EXPECT_TRUE(DataBase::GetRoleData().RoleName.empty());
    EXPECT_EQ(storage.Get(DataBase::damagedDataKey), "{\"Data\": 3");
    EXPECT_THAT(problems_.Take(), testing::Contains(testing::HasSubstr("the save cannot be read")));
}

TEST_F(PlayerLinks, ResetOnTheServicesOrderAndQuitWithoutALogin) {
    ASSERT_TRUE(ServiceProvider::loginToken().empty());
    // Uid 8 must outlast the reset, because no login is there to supply another.
    DataBase::SetRoleData(Data::RoleData{.RoleUid = 8, .Level = 40, .RoleName = "岳不群"});
    net::ThePlayerStore().ResetSaveAndQuit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(DataBase::GetRoleData().RoleName.empty());
    EXPECT_EQ(DataBase::GetRoleData().MenPaiId, 1);
    EXPECT_EQ(DataBase::GetRoleUID(), 8);
    EXPECT_TRUE(DataBase::StringToRoleData(*Player::PreferenceStorage().Get(DataBase::roleDataKey))->RoleName.empty());
    net::ThePlayerStore().ResetSaveAndQuit();
    EXPECT_EQ(quits, 2);
}

TEST_F(PlayerLinks, CountABattlesKillsTowardsTheAtlasAndTheAchievements) {
    battle::StorePlayer rules;
    rules.CountKill(121);
    rules.CountKill(1);
    const DataBase::RoleData& role = DataBase::GetRoleData();
    EXPECT_THAT(role.MapBossKill, ElementsAre(Pair(121, 1), Pair(1, 1)));
    EXPECT_THAT(role.MapRecordDic, ElementsAre(Pair(1, 101)));
    // The two kills add up to 2 here, while the map above holds 1 under each id.
    EXPECT_EQ(role.AchievementData.at("1-1#61#121"), 2);
    EXPECT_EQ(&rules.Record(), &DataBase::GetRoleData());
    EXPECT_EQ(rules.RoleAttribute().Hp, 100);
}

}  // namespace
