/*
 * Experience, achievement progress and the records of stages and kills all change here, on the
 * live player record. AddExp turns experience into levels and then refreshes the fighter, the
 * achievements and the top bar. Achievement progress moves in two ways: CompleteAchievement adds
 * to it, while CompleteAchievementSetVal only raises it, and both ignore keys that the
 * configuration does not track. Counters stop at the end of their type rather than wrapping round.
 */
#include <unordered_map>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/player_links.h"
#include "core/player/role_data.h"
#include "foundation/saturating.h"

using PlanTable::ConfigManager;
using Player::PlayerLinks;

namespace {

constexpr int32_t kGiftLevel = 35;
constexpr int32_t kSecondsPerHour = 3600;
constexpr std::string_view kGiftSkill = "葵花宝典";
constexpr std::string_view kGiftText = "亲爱的玩家，欢迎来游玩我们的其他游戏，确定将赠送您一本葵花宝典";

/// A kill counts under every group whose detail lists the monster among others, as "1#61#121" does.
const std::vector<std::string>& SharedKillKeys(int32_t monId) {
    // Built once, at the first kill counted, so the achievement groups must be loaded by then;
    // groups changed later are not seen.
    static const auto keys = [] {
        std::unordered_map<int32_t, std::vector<std::string>> byMonster;
        constexpr auto kKillGroup = static_cast<int32_t>(DataBase::RoleData::AchievenmentType::KillMon);
        for (const auto& [key, rows] : ConfigManager::achievenmentGroup) {
            if (rows.empty() || rows.front()->Group != kKillGroup) continue;
            const std::string& detail = rows.front()->Type;
            // A detail of a single monster is left out because CompleteAchievement already adds to
            // that key itself, and listing it here would count the kill twice.
            if (detail.find('#') == std::string::npos) continue;
            for (const std::string_view id : PlanTable::Cell(detail)) {
                byMonster[PlanTable::Cell(id, ' ').Int(0)].push_back(key);
            }
        }
        return byMonster;
    }();
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::vector<std::string> none;
    const auto found = keys.find(monId);
    return found == keys.end() ? none : found->second;
}

std::string KeyOf(DataBase::RoleData::AchievenmentType tp, std::string_view extraVal) {
    return ConfigManager::AchievementKey(static_cast<int32_t>(tp), extraVal);
}

void OfferGift() {
    if (!PlayerLinks::view) return;
    PlayerLinks::view->Confirm(
        kGiftText,
        [] {
            // The record may have been replaced while the dialog was open; the gift goes to the one in play.
            if (const auto* skill = ConfigManager::GetSkillByName(kGiftSkill)) {
                DataBase::GetRoleData().AddSkill(skill->Id);
            }
            // Tested again because the link may have gone while the dialog was open.
            if (PlayerLinks::view) PlayerLinks::view->OpenGiftAddress();
        },
        nullptr);
}

}  // namespace

void DataBase::RoleData::AddExp(int64_t exp) {
    CurExp = SaturatingAdd(CurExp, exp);
    const auto* row = ConfigManager::GetConfigById<PlanTable::LevelHP>(Level);
    int32_t gained = 0;
    // With 300 experience and needs of 100, 150 and 200, two levels are gained and 50 stays in
    // CurExp. Each pass climbs one row or leaves the loop, so even a need of 0 cannot keep it
    // running. A level without a row just gathers experience.
    while (row && CurExp >= row->upNeed) {
        CurExp -= row->upNeed;
        const auto* next = ConfigManager::GetConfigById<PlanTable::LevelHP>(Level + 1);
        // At the top level the experience of a level is spent, and nothing is gained for it.
        if (!next) break;
        ++Level;
        ++gained;
        row = next;
    }
    if (gained == 0) {
        if (PlayerLinks::view) PlayerLinks::view->ShowLevelBar();
        return;
    }

    // Runs once after the loop, however many levels were gained, so that the fighter is recomputed
    // from the final level.
    if (PlayerLinks::mainFighter) PlayerLinks::mainFighter->FlashMainRoleAttribute(true);
    if (PlayerLinks::mainFighter) PlayerLinks::mainFighter->LevelUp();
    if (Level == kGiftLevel) OfferGift();
    CompleteAchievementSetVal(AchievenmentType::Level, Level);
    if (PlayerLinks::view) {
        PlayerLinks::view->ShowTopBar();
        PlayerLinks::view->ShowLevelBar();
    }
}

void DataBase::RoleData::CompleteAchievement(AchievenmentType tp, int64_t count, std::string_view extraVal) {
    const auto add = [&](const std::string& key) {
        // Tested before the lookup below, which would otherwise create an entry for a key that no
        // achievement uses.
        if (!ConfigManager::achievenmentGroup.contains(key)) return;
        int32_t& progress = AchievementData[key];
        // Summed in 64 bits and then cut to 32, so 2147483600 plus 100 ends at 2147483647 instead
        // of turning negative.
        progress = SaturatingCast<int32_t>(SaturatingAdd<int64_t>(progress, count));
    };
    add(KeyOf(tp, extraVal));
    if (tp == AchievenmentType::KillMon) {
        for (const std::string& key : SharedKillKeys(PlanTable::Cell(extraVal, ' ').Int(0))) add(key);
    }
}

void DataBase::RoleData::CompleteAchievementSetVal(AchievenmentType tp, int64_t val, std::string_view extraVal) {
    const std::string key = KeyOf(tp, extraVal);
    if (!ConfigManager::achievenmentGroup.contains(key)) return;
    const int32_t value = SaturatingCast<int32_t>(val);
    const auto* stored = AchievementData.Find(key);
    // A key without progress is stored even when the value is 0. After that only a higher value
    // replaces it, so callers may report the same total repeatedly.
    if (!stored || *stored < value) AchievementData[key] = value;
}

void DataBase::RoleData::AddOnlineTime(int64_t seconds) {
    OnlineGapTime = SaturatingCast<int32_t>(SaturatingAdd<int64_t>(OnlineGapTime, seconds));
    // The seconds are kept in full and only the whole hours are reported: 7199 seconds count as 1
    // hour, and the next second makes it 2.
    CompleteAchievementSetVal(AchievenmentType::OnlineTime, OnlineGapTime / kSecondsPerHour);
}

void DataBase::RoleData::CountCollections() {
    CompleteAchievementSetVal(AchievenmentType::EquipCollection, static_cast<int64_t>(BoxEquipCollection.size()));
    CompleteAchievementSetVal(AchievenmentType::MapRecord, static_cast<int64_t>(PassMap.size()));
}

bool DataBase::RoleData::CheckMapPass(int32_t mapid) const {
    // The presence of the key decides, not the value stored under it.
    return PassMap.contains(mapid);
}

void DataBase::RoleData::NewEnterMap(int32_t mapId) {
    PassMap.try_emplace(mapId, true);
    CountCollections();
}

void DataBase::RoleData::AddMapPoint(int32_t monId) {
    // This creates the entry that CheckMonHavekill looks for, so a first kill can only be
    // recognised by asking before this call.
    int32_t& kills = MapBossKill[monId];
    kills = SaturatingAdd<int32_t>(kills, 1);
    // A monster outside the atlas still has its kill counted, but earns no points. Monsters that
    // share a Sign add to one sum.
    if (const auto* atlas = ConfigManager::mapTuJianDic.Find(monId); atlas && atlas->showCnf) {
        int32_t& points = MapRecordDic[atlas->showCnf->Sign];
        points = SaturatingAdd(points, atlas->point);
    }
}

bool DataBase::RoleData::CheckMonHavekill(int32_t monId) const {
    return MapBossKill.contains(monId);
}
