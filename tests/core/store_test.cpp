/*
 * Tests how the role's record is saved, read back, verified, replaced and reset. A save is the
 * serialized record, compressed and then written as Base64; it goes to the store and to a second
 * copy. The first use of the role reads the store, weighs it against the copy and tells the player
 * if something was damaged or brought back, so a test prepares `storage` before it calls Role().
 * Later saves go through DataBase::Save, while a reset also uploads and holds its quit action
 * until the upload is settled.
 */
#include <stdexcept>

#include "engine/base/log.h"
#include "foundation/bytes/compress.h"
#include "foundation/bytes/encoding.h"
#include "foundation/time/calendar.h"
#include "net/serializer/proto.h"
#include "tests/core/player_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// The first text is for damage with no usable copy, the second for damage with one, the third for
// a good copy that replaces a missing or older save. The word "alert" in front comes from
// RecordingView.
constexpr std::string_view kDamagedAlert = "alert 本地存档已损坏，已另行保存。请重新登录，以恢复服务器上的存档";
constexpr std::string_view kRestoredDamagedAlert = "alert 本地存档已损坏，已另行保存，并恢复了最近一次保存的存档";
constexpr std::string_view kRestoredLostAlert = "alert 本地存档已丢失，已恢复最近一次保存的存档";

class Store : public test::PlayerTest {
protected:
    /// A character with something in most fields, nested records and carried values included.
    static DataBase::RoleData Sample() {
        DataBase::RoleData role;
        role.RoleUid = 4401;
        role.RoleName = "令狐冲";
        role.Level = 12;
        role.CurMap = 3;
        role.MenPaiId = 9;
        role.CurExp = 77;
        role.GoldCnt = -20;
        role.PassMap[1] = true;
        // The key equals the piece's Uid, as DataVerify requires; a piece under another key would
        // be moved on reading and the comparison of bytes would fail.
        role.Package[1401] = std::make_shared<Data::GameItem>(
            Data::GameItem{.Uid = 1401, .ItemId = 1401, .ItemType = Data::ItemType::CostItem, .Count = 9});
        // A negative Uid, like the negative gold above, checks that signs survive the round trip.
        role.Package[-77] = std::make_shared<Data::GameItem>(
            Data::GameItem{.Uid = -77, .ItemId = 796, .Star = 2, .Count = 1, .AttributeId = {1, 1}, .Locked = true});
        role.RoleSkills[4] = std::make_shared<Data::GameSkill>(Data::GameSkill{.SkillId = 4, .Level = 3, .Exp = 2});
        role.PosSkillList[1] = 4;
        role.OnPosWeapon[1] = -77;
        role.BoxEquipCollection[5] = std::make_shared<Data::GameItem>(Data::GameItem{.ItemId = 5});
        role.DrugBuff = std::make_shared<Data::Buff>(Data::Buff{
            .Id = 3, .EndMills = 99, .Attribute = std::make_shared<Data::Attribute>(Data::Attribute{.Atk = -5})});
        role.UsedActiveCode = {"老码"};
        role.YaBiaoFlashTimeSec = 123;
        role.YaBiaoFlashTimes = 4;
        role.AchievementData["2"] = 12;
        role.UsedCode = {7, 8};
        return role;
    }

    /// The sample's save after `online` seconds of play, at `level`.
    static std::string Played(int32_t online, int32_t level) {
        // Differs from the sample only in these two fields, so a test can set a higher level
        // against a longer time played.
        DataBase::RoleData role = Sample();
        role.OnlineGapTime = online;
        role.Level = level;
        return DataBase::RoleDataToString(role);
    }

    // Serves as equality for whole records: comparing the nested shared pointers would compare
    // addresses, not contents.
    static engine::Bytes Bytes(const Data::RoleData& role) { return Serializer::Proto::Marshal(role); }

    // Wraps any bytes the way a save is wrapped, so a test can put a faulty record inside sound
    // compression and Base64.
    static std::string Packed(engine::ByteView record) { return UtilsExtend::ToBase64(Compress::CompressData(record)); }
};

TEST_F(Store, RestoresWhatWasSaved) {
    storage.values[std::string(DataBase::roleDataKey)] = DataBase::RoleDataToString(Sample());
    DataBase::RoleData& role = Role();
    EXPECT_EQ(Bytes(role), Bytes(Sample()));
    EXPECT_EQ(role.RoleName, "令狐冲");
    EXPECT_EQ(role.Package.at(-77)->AttributeId, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(role.DrugBuff->Attribute->Atk, -5);
    EXPECT_EQ(role.UsedActiveCode, std::vector<std::string>{"老码"});
    EXPECT_EQ(role.OldAttribute, nullptr);
    EXPECT_THAT(view.shown, IsEmpty());

    // Works out the attributes before saving, so the check of OldAttribute below covers a record
    // that has been in use.
    role.GetRoleAttribute();
    // Adds to the gold and does not replace it: -20 + 5 gives the -15 read back below.
    role.SetGoldCnt(5);
    ASSERT_TRUE(DataBase::Save());
    const auto again = DataBase::StringToRoleData(storage.values.at(std::string(DataBase::roleDataKey)));
    EXPECT_EQ(Bytes(*again), Bytes(role));
    // One Save writes the same text to both places.
    EXPECT_EQ(storage.copy, storage.values.at(std::string(DataBase::roleDataKey)));
    EXPECT_EQ(again->GoldCnt, -15);
    EXPECT_EQ(again->OldAttribute, nullptr);
}

TEST_F(Store, StartsAFreshRecordWithoutASave) {
    service.account = 31;
    EXPECT_EQ(DataBase::GetRoleUID(), 31);
    EXPECT_EQ(Role().Level, 1);
    EXPECT_EQ(Role().CurMap, 1);
    EXPECT_TRUE(Role().RoleName.IsNone());
    // Starting without a save writes nothing by itself.
    EXPECT_THAT(storage.values, IsEmpty());
}

TEST_F(Store, RefusesEveryDamagedOrTruncatedSave) {
    const engine::Bytes record = Bytes(Sample());
    const std::string packed = Packed(record);
    // Each text fails at a different layer: the Base64, the compression, a cut in the packed text,
    // or a well-packed record with nothing in it.
    const std::string damaged[] = {
        "这不是存档",
        "AAAA",
        UtilsExtend::ToBase64(record),  // not compressed
        packed.substr(0, packed.size() / 2),
        Packed(engine::Bytes{}),
    };
    for (const std::string& text : damaged) EXPECT_ANY_THROW(DataBase::StringToRoleData(text)) << text;
    // Cut anywhere, the record says it is longer than what is left.
    for (size_t length = 0; length < record.size(); ++length) {
        // The shortened record is packed anew, so the outer layers are sound and the record's own
        // check has to refuse it. Length 0 is included.
        EXPECT_ANY_THROW(DataBase::StringToRoleData(Packed(engine::ByteView(record).first(length)))) << length;
    }
    // Empty text means that there is no save, which is no damage: the result is null and nothing
    // is thrown.
    EXPECT_EQ(DataBase::StringToRoleData(""), nullptr);
}

TEST_F(Store, KeepsADamagedSaveAsideAndTellsThePlayer) {
    const std::string packed = DataBase::RoleDataToString(Sample());
    const std::string cut = packed.substr(0, packed.size() - 8);
    storage.values[std::string(DataBase::roleDataKey)] = cut;
    // The plain key is taken, so the new damaged text has to go under a key with a suffix and
    // leave this one alone.
    storage.values[std::string(DataBase::damagedDataKey)] = "an older one";
    service.account = 4401;

    EXPECT_TRUE(Role().RoleName.empty());  // so the login opens and brings the service's copy
    EXPECT_EQ(Role().RoleUid, 4401);
    EXPECT_THAT(view.shown, ElementsAre(kDamagedAlert));
    EXPECT_EQ(storage.values.at(std::string(DataBase::damagedDataKey)), "an older one");
    // The role's own key, the older damaged text and the new one. The size is asserted first
    // because the step back from end() needs an entry.
    ASSERT_EQ(storage.values.size(), 3U);
    // The keys are sorted, and one with a suffix comes after the plain key it starts with.
    const auto kept = std::prev(storage.values.end());
    EXPECT_TRUE(kept->first.starts_with(fmt::format("{}-", DataBase::damagedDataKey)));
    EXPECT_EQ(kept->second, cut);

    // Replacing the role saves at once, so the damaged text under the role's key is overwritten
    // with a readable save.
    DataBase::SetRoleData(Sample());
    EXPECT_EQ(Role().RoleName, "令狐冲");
    EXPECT_EQ(DataBase::StringToRoleData(storage.values.at(std::string(DataBase::roleDataKey)))->RoleName, "令狐冲");
}

TEST_F(Store, TellsThePlayerWhenTheWholeStoreWasKeptAside) {
    // No save is left in `values`, and the flag alone is enough for the alert; without it this
    // would be a silent fresh start.
    storage.damaged = true;
    EXPECT_TRUE(Role().RoleName.empty());
    EXPECT_THAT(view.shown, ElementsAre(kDamagedAlert));
}

TEST_F(Store, BringsALostSaveBackFromItsCopyAndSaysSo) {
    storage.copy = DataBase::RoleDataToString(Sample());
    EXPECT_EQ(Bytes(Role()), Bytes(Sample()));
    EXPECT_THAT(view.shown, ElementsAre(kRestoredLostAlert));
    // Back in the store at once, so that the next start needs the copy no more.
    EXPECT_EQ(storage.values.at(std::string(DataBase::roleDataKey)), storage.copy);
}

TEST_F(Store, BringsADamagedSaveBackFromItsCopyAndKeepsTheDamagedOne) {
    storage.values[std::string(DataBase::roleDataKey)] = "not a save";
    storage.copy = DataBase::RoleDataToString(Sample());
    EXPECT_EQ(Role().RoleName, "令狐冲");
    EXPECT_THAT(view.shown, ElementsAre(kRestoredDamagedAlert));
    // No damaged text was kept before, so the plain key is used, without a suffix.
    EXPECT_EQ(storage.values.at(std::string(DataBase::damagedDataKey)), "not a save");
}

TEST_F(Store, BringsTheSaveOfAStoreKeptAsideBackFromItsCopy) {
    // The store holds no save, as in the lost case, but the flag changes the wording from lost to
    // damaged.
    storage.damaged = true;
    storage.copy = DataBase::RoleDataToString(Sample());
    EXPECT_EQ(Role().RoleName, "令狐冲");
    EXPECT_THAT(view.shown, ElementsAre(kRestoredDamagedAlert));
}

TEST_F(Store, ACopyOfNoCharacterIsNoSaveToBringBack) {
    // This copy reads without error but has no name, so it counts as no character and the alert is
    // the one for damage without a copy.
    storage.copy = DataBase::RoleDataToString(DataBase::RoleData{});
    storage.damaged = true;
    EXPECT_TRUE(Role().RoleName.empty());
    EXPECT_THAT(view.shown, ElementsAre(kDamagedAlert));
}

TEST_F(Store, ADamagedCopyIsNoSaveToBringBack) {
    // The first 40 characters cannot be unpacked. The store itself is only empty, not damaged, so
    // the player starts afresh with no alert.
    storage.copy = DataBase::RoleDataToString(Sample()).substr(0, 40);
    EXPECT_TRUE(Role().RoleName.empty());
    EXPECT_THAT(view.shown, IsEmpty());
}

TEST_F(Store, TellsALaterSaveOfTheSameCharacterBySecondsPlayedAndAway) {
    // The base has 55 seconds online and 7200 away. More of either makes a copy later, equal times
    // do not, and a different name, sect or account rules it out however long it was played.
    const DataBase::RoleData store = [] {
        DataBase::RoleData role = Sample();
        role.OnlineGapTime = 55;
        role.OfflineGapTime = 7200;
        return role;
    }();
    const auto changed = [&](const std::function<void(DataBase::RoleData&)>& change) {
        // The change is made on a fresh copy, so each case differs from `store` only in what it
        // names.
        DataBase::RoleData role = store;
        change(role);
        return role;
    };
    const struct {
        const char* name;
        DataBase::RoleData copy;
        bool later;
    } cases[] = {
        {"more time online", changed([](auto& role) { role.OnlineGapTime = 650; }), true},
        {"more time away", changed([](auto& role) { role.OfflineGapTime += 1; }), true},
        {"the same", store, false},
        {"less time online", changed([](auto& role) { role.OnlineGapTime = 50; }), false},
        // Whatever the clock says: the times of the checks are no part of it.
        {"an earlier clock", changed([](auto& role) { role.OfflineTimeSec = 1, role.OnlineGapTime = 60; }), true},
        {"another character", changed([](auto& role) { role.RoleName = "岳不群", role.OnlineGapTime = 650; }), false},
        {"another sect", changed([](auto& role) { role.MenPaiId = 2, role.OnlineGapTime = 650; }), false},
        {"another account", changed([](auto& role) { role.RoleUid = 1, role.OnlineGapTime = 650; }), false},
    };
    for (const auto& c : cases) EXPECT_EQ(DataBase::IsLaterSave(c.copy, store), c.later) << c.name;
}

TEST_F(Store, PlaysOnFromACopyLaterThanTheStoresSave) {
    storage.values[std::string(DataBase::roleDataKey)] = Played(55, 12);
    // 650 seconds against 55: the copy wins although the store's save is readable.
    storage.copy = Played(650, 13);

    EXPECT_EQ(Role().OnlineGapTime, 650);
    EXPECT_EQ(Role().Level, 13);
    // The wording is that of a lost save, although an older one was there.
    EXPECT_THAT(view.shown, ElementsAre(kRestoredLostAlert));
    // The store is brought up to the copy at once, so both hold the same text again.
    EXPECT_EQ(storage.values.at(std::string(DataBase::roleDataKey)), storage.copy);
}

TEST_F(Store, KeepsTheStoresSaveOverACopyNoLaterThanIt) {
    const std::string text = Played(55, 12);
    storage.values[std::string(DataBase::roleDataKey)] = text;
    // Level 99 against 12 does not count: with 50 seconds against 55 the copy is the older one.
    storage.copy = Played(50, 99);

    EXPECT_EQ(Role().Level, 12);
    EXPECT_THAT(view.shown, IsEmpty());
    // The one entry is unchanged, so nothing was rewritten or put aside.
    EXPECT_THAT(storage.values, ElementsAre(Pair(std::string(DataBase::roleDataKey), text)));
}

TEST_F(Store, TellsThePlayerWhenAStoreKeptAsideCarriedItsSaveOver) {
    // A store that could be read but not written goes aside with what it held carried into a new one.
    storage.damaged = true;
    storage.values[std::string(DataBase::roleDataKey)] = DataBase::RoleDataToString(Sample());
    // Copy and store are equal, so no later save is brought back; the alert comes from the damaged
    // flag alone.
    storage.copy = storage.values.at(std::string(DataBase::roleDataKey));
    EXPECT_EQ(Role().RoleName, "令狐冲");
    EXPECT_THAT(view.shown, ElementsAre(kRestoredDamagedAlert));
}

TEST_F(Store, TellsOnceWhenTheSaveCannotBeWritten) {
    EXPECT_FALSE(DataBase::Save());  // before the first use nothing is written
    Role();
    storage.full = true;
    EXPECT_FALSE(DataBase::Save());
    // A second failure in a row tells nothing new. The successful save below arms the notice
    // again, so three failures give two lines.
    EXPECT_FALSE(DataBase::Save());
    storage.full = false;
    EXPECT_TRUE(DataBase::Save());
    storage.full = true;
    EXPECT_FALSE(DataBase::Save());
    EXPECT_THAT(view.Starting("fly"), ElementsAre("fly 存档写入失败，请检查设备的存储空间和存档文件夹的权限",
                                                  "fly 存档写入失败，请检查设备的存储空间和存档文件夹的权限"));
}

TEST_F(Store, TellsOnceWhenTheCopyCannotBeWrittenAsWhenTheStoreCannot) {
    Role();
    storage.copyFailed = true;
    // The result speaks for the store only; the failed copy shows just in the notice to the
    // player.
    EXPECT_TRUE(DataBase::Save());  // the store took it
    storage.full = true;
    // The failed copy has already been told, so the store's failure adds no second line.
    EXPECT_FALSE(DataBase::Save());
    storage.full = false;
    // The store works again but the copy does not, so the notice is not yet armed again.
    EXPECT_TRUE(DataBase::Save());
    EXPECT_THAT(view.Starting("fly"), ElementsAre("fly 存档写入失败，请检查设备的存储空间和存档文件夹的权限"));

    storage.copyFailed = false;
    // Both writes succeed here, and only that lets the next failure be told.
    EXPECT_TRUE(DataBase::Save());
    storage.copyFailed = true;
    EXPECT_TRUE(DataBase::Save());
    EXPECT_EQ(view.Starting("fly").size(), 2U);
}

/// The tables cannot be built, as when two rows share an id: the game's own fault, which is a damaged save to nobody.
TEST(StoreTables, AFaultOfTheTablesLeavesAGoodSaveAsItIs) {
    // The fixture is not used, as it would load the shipped tables. The links are therefore set
    // here by hand and cleared at the end.
    test::RecordingView view;
    test::MemoryStorage storage;
    Player::PlayerLinks::view = &view;
    Player::PlayerLinks::storage = &storage;
    std::vector<std::string> logged;
    const engine::log::Listener listener([&](engine::log::Level, std::string_view line) { logged.emplace_back(line); });
    // Building the tables now throws, and so does reading a save, which needs them.
    PlanTable::ConfigManager::drop_table_source = []() -> std::vector<PlanTable::DropTableText> {
        throw std::logic_error("Two rows share the id 7");
    };
    const std::string save = DataBase::RoleDataToString(Data::RoleData{.RoleUid = 4401, .RoleName = "令狐冲"});
    storage.values[std::string(DataBase::roleDataKey)] = save;
    storage.copy = save;

    EXPECT_THROW(DataBase::GetRoleData(), std::logic_error);
    // A failed first read must not leave a fresh record behind, or a later Save would write it
    // over the good one.
    EXPECT_THROW(DataBase::GetRoleData(), std::logic_error) << "and on every later call";
    // No record was ever read, so there is nothing to write and the good save stays.
    EXPECT_FALSE(DataBase::Save());
    EXPECT_THAT(storage.values, ElementsAre(Pair(std::string(DataBase::roleDataKey), save)));
    EXPECT_EQ(storage.copy, save);
    EXPECT_THAT(view.shown, IsEmpty());
    // One line in all, although the role was asked for twice.
    EXPECT_THAT(logged, ElementsAre(testing::HasSubstr("a fault of the program: Two rows share the id 7")));
    Player::PlayerLinks::view = nullptr;
    Player::PlayerLinks::storage = nullptr;
}

TEST_F(Store, VerifiesWhatItReads) {
    DataBase::RoleData role = Sample();
    // With 1401 erased below, key 5 is the only way to this piece. DataVerify files it again under
    // its own Uid, where the check finds it.
    role.Package[5] = role.Package.at(1401);  // under a wrong key
    role.Package[6] = nullptr;
    // Its Count is left at 0, and a piece with nothing in it is dropped.
    role.Package[7] = std::make_shared<Data::GameItem>(Data::GameItem{.Uid = 7, .ItemId = 7});  // empty
    role.RoleSkills[8] = nullptr;
    role.BoxEquipCollection[999999] = std::make_shared<Data::GameItem>();
    role.BoxEquipCollection[796] = nullptr;
    // The null entry goes and the other stays, which leaves one.
    role.BiaoCheDataList = {nullptr, std::make_shared<Data::BiaoCheData>()};
    role.Package.erase(1401);

    DataBase::DataVerify(role);
    EXPECT_THAT(role.Package, ElementsAre(Pair(-77, testing::_), Pair(1401, testing::_)));
    EXPECT_THAT(role.RoleSkills, ElementsAre(Pair(4, testing::_)));
    EXPECT_THAT(role.BoxEquipCollection, ElementsAre(Pair(5, testing::_)));
    EXPECT_EQ(role.BiaoCheDataList.size(), 1U);

    struct Case {
        int32_t level, stage, sect;
        bool named;
        int32_t toLevel, toStage, toSect;
    };
    // A level or stage out of range goes to the nearest end, 999 to 295 and 9999 to 60. A sect out
    // of range goes back to 1 instead, so 11 gives 1, and a nameless record keeps 0.
    const Case cases[] = {
        {12, 3, 9, true, 12, 3, 9},
        {0, 0, 0, true, 1, 1, 1},
        {999, 9999, 11, true, 295, 60, 1},
        {-3, 2, 0, false, 1, 2, 0},  // no character, so no sect yet
    };
    for (const Case& c : cases) {
        role.Level = c.level;
        role.CurMap = c.stage;
        role.MenPaiId = c.sect;
        role.RoleName = c.named ? "令狐冲" : "";
        // Corrects the record in place, so the same one can serve for each case.
        DataBase::DataVerify(role);
        EXPECT_EQ(role.Level, c.toLevel) << c.level;
        EXPECT_EQ(role.CurMap, c.toStage) << c.stage;
        EXPECT_EQ(role.MenPaiId, c.toSect) << c.sect;
    }
}

TEST_F(Store, TakesACopyOfTheLoginsCharacterOrAFreshRecord) {
    // Differs from the reply's uid, so the checks show which is taken: a named character keeps its
    // own 4401, a fresh record gets 52.
    service.account = 52;
    DataBase::RoleData reply = Sample();
    DataBase::SetRoleData(reply);
    // Changing the reply afterwards must not reach the role, which shows that the pieces behind
    // the pointers were copied too.
    reply.Package.at(1401)->Count = 1;
    EXPECT_EQ(Role().Package.at(1401)->Count, 9);
    EXPECT_EQ(Role().RoleUid, 4401);

    const auto before = DataBase::GetRoleDataShared();
    DataBase::SetRoleData(Data::RoleData{.RoleName = ""});
    // A new object takes the old one's place, so a plain reference from GetRoleData may not
    // outlast SetRoleData; a shared pointer does.
    EXPECT_NE(DataBase::GetRoleDataShared(), before);
    EXPECT_EQ(before->RoleName, "令狐冲");  // whoever held the old one still can
    EXPECT_EQ(Role().Level, 1);
    EXPECT_EQ(Role().CurMap, 1);
    EXPECT_EQ(Role().RoleUid, 52);
    // The fresh record is saved as well, so the old character does not come back at the next
    // start.
    EXPECT_TRUE(DataBase::StringToRoleData(storage.values.at(std::string(DataBase::roleDataKey)))->RoleName.empty());
}

TEST_F(Store, ResetsToANewCharacterAndLetsTheQuitWaitForTheUpload) {
    storage.values[std::string(DataBase::roleDataKey)] = DataBase::RoleDataToString(Sample());
    Role();
    bool uploaded = false;
    // The service answers account 0 here, which must not replace the 4401 of the old record.
    DataBase::ClearData(*PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(9), "虚竹",
                        [&uploaded] { uploaded = true; });

    EXPECT_EQ(Role().RoleName, "虚竹");
    EXPECT_EQ(Role().RoleUid, 4401);  // no login, so the old account
    EXPECT_EQ(Role().MenPaiId, 9);
    EXPECT_THAT(Role().PosSkillList, ElementsAre(Pair(1, 4), Pair(2, 518)));
    EXPECT_EQ(Role().RoleSkills.at(4)->Level, 1);
    EXPECT_EQ(Role().RoleSkills.at(518)->Level, 1);
    EXPECT_EQ(Role().GoldCnt, 100);
    EXPECT_EQ(Role().CostGold, 100);
    for (const int32_t item : {798, 799, 800, 908}) EXPECT_EQ(Role().GetItemCountByItemId(item), 1) << item;
    EXPECT_EQ(DataBase::StringToRoleData(storage.values.at(std::string(DataBase::roleDataKey)))->RoleName, "虚竹");

    ASSERT_EQ(service.uploads.size(), 1U);
    EXPECT_EQ(service.uploaded[0].RoleName, "虚竹");
    // The upload has been sent but not answered, so the action still waits.
    EXPECT_FALSE(uploaded);
    // An empty failure means that the upload succeeded.
    service.uploads[0](std::nullopt);
    EXPECT_TRUE(uploaded);
    EXPECT_THAT(view.Starting("fly"), ElementsAre("fly 创角成功"));
}

TEST_F(Store, ResetOnTheServicesOrderTellsAFailedUploadOnce) {
    service.account = 60;
    int quits = 0;
    const auto reset = [&quits] {
        // An empty name asks for a reset without a new character, so no success is shown
        // afterwards.
        DataBase::ClearData(*PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(1), "", [&quits] { ++quits; });
    };
    reset();
    EXPECT_EQ(Role().RoleUid, 60);
    EXPECT_TRUE(Role().RoleName.empty());
    service.uploads.at(0)(Player::UploadFailure{.reason = "超时"});
    const auto told = ElementsAre("alert 存档同步失败: 超时\n请不要更换新设备登陆该账号，否则将导致回档或数据异常");
    EXPECT_THAT(view.Starting("alert"), told);
    // The quit waits until the player has read why.
    EXPECT_EQ(quits, 0);
    ASSERT_TRUE(view.closeAlert);
    // Emptied before it runs, so that a later alert's action could not be mistaken for this one.
    std::exchange(view.closeAlert, {})();
    EXPECT_EQ(quits, 1);

    // The service's refusal, which its own alert has shown, is not told again; the quit still comes.
    reset();
    // `told` marks a failure the player has already seen: no alert is added, and with none to
    // close the quit runs at once.
    service.uploads.at(1)(Player::UploadFailure{.reason = "登录已失效，存档未能同步", .told = true});
    EXPECT_EQ(quits, 2);
    EXPECT_THAT(view.Starting("alert"), told);
    EXPECT_THAT(view.Starting("fly"), IsEmpty());

    // Without a service there is no upload to wait for and no account to ask, so the quit comes at
    // once and 60 stays from the old record.
    Player::PlayerLinks::service = nullptr;
    reset();
    EXPECT_EQ(quits, 3);
    EXPECT_EQ(Role().RoleUid, 60);
}

TEST_F(Store, ResetWithoutALoginSavesFirstAndSaysNothingOfAnUpload) {
    // The service now refuses the upload and drops its callback, so the reset has to run the quit
    // action itself.
    service.loggedIn = false;
    std::optional<std::string> savedWhenQuitting;
    DataBase::ClearData(*PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(2), "段誉", [&] {
        // The store is read inside the quit action, which proves that the save came before it. A
        // save written after the quit would leave `savedWhenQuitting` empty.
        const auto found = storage.values.find(std::string(DataBase::roleDataKey));
        if (found != storage.values.end()) savedWhenQuitting = found->second;
    });

    ASSERT_TRUE(savedWhenQuitting);
    EXPECT_EQ(DataBase::StringToRoleData(*savedWhenQuitting)->RoleName, "段誉");
    EXPECT_TRUE(view.Starting("fly").empty());
    EXPECT_TRUE(view.Starting("alert").empty());
}

TEST_F(Store, ResetsTheAdvertCountersOnANewDayOfTheService) {
    // AdFlashTimeSec keeps its default here, which is not today, so the service has to be asked
    // for the time.
    Role().AdFlashTimeData = std::make_shared<Data::AdFlashTimeData>(
        Data::AdFlashTimeData{.DiamondWatchTimes = 3, .DiamondWatchTotalTimes = 9, .CargoAdTimes = 2});
    int runs = 0;
    DataBase::GetAdTimeData([&runs](Data::AdFlashTimeData&) { ++runs; });
    // The action waits for the service's clock, so nothing has run when the call returns.
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(service.clocks.size(), 1U);
    const int64_t now = UtilsExtend::CurTimeOfSeconds();
    service.Answer(now);
    EXPECT_EQ(runs, 1);
    const Data::AdFlashTimeData& counters = *Role().AdFlashTimeData;
    EXPECT_EQ(counters.AdFlashTimeSec, now);
    EXPECT_EQ(counters.DiamondWatchTimes, 0);
    EXPECT_EQ(counters.CargoAdTimes, 0);
    // The total is no daily counter and survives the new day.
    EXPECT_EQ(counters.DiamondWatchTotalTimes, 9);

    // Today already: no question.
    DataBase::GetAdTimeData([&runs](Data::AdFlashTimeData& today) { runs += today.DiamondWatchTotalTimes; });
    // The single run from before plus the total of 9, added within the call, makes 10.
    EXPECT_EQ(runs, 10);
    EXPECT_TRUE(service.clocks.empty());

    // Without an answer nothing runs.
    Role().AdFlashTimeData = nullptr;
    DataBase::GetAdTimeData([&runs](Data::AdFlashTimeData&) { ++runs; });
    EXPECT_EQ(runs, 10);
    // Missing counters are created when the question is asked, before the answer comes.
    EXPECT_NE(Role().AdFlashTimeData, nullptr);
}

}  // namespace
