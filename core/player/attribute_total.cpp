/*
 * Rebuilds a character's attributes from the record and the configuration tables, and rates combat
 * power from them. The level row scaled by the sect, plus training, makes a base; skills,
 * equipment, pulses, atlas, achievements and box are summed beside it, and the percentage rates
 * are then taken of that base. GetRoleAttribute keeps the total and its parts in the record.
 * GetRoleBattleCnt reads the kept total, so a change to the record shows in the power only after
 * GetRoleAttribute has run again.
 */
#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "core/player/player_links.h"
#include "core/player/role_data.h"
#include "foundation/saturating.h"

using PlanTable::ConfigManager;
using Player::PlayerLinks;

namespace {

constexpr int64_t kPerCent = 100;
constexpr int64_t kBaseAtkSpeedVal = 1500;
constexpr int64_t kBaseMoveSpeedVal = 300;
constexpr int64_t kMostCriticalRate = 80;

/// A sect's per-cent column applied to a base field, cut to 32 bits as the design sheets allow.
int64_t Scaled(int64_t field, int64_t perCent) {
    // Multiplying before dividing loses the fraction only once: 33 at 150 per cent is 4950 / 100 =
    // 49, where dividing first would give 0.
    return SaturatingCast<int32_t>(SaturatingMultiply(field, perCent) / kPerCent);
}

// A level without a row gives a default attribute set, so the later parts can still be added to
// it.
Data::Attribute BaseOfLevel(const PlanTable::LevelHP* row) {
    Data::Attribute base;
    if (!row) return base;
    base.Hp = row->HP;
    base.Mp = row->MP;
    base.Atk = row->Atk;
    base.Def = row->Armor;
    base.NeiGong = row->Spell;
    base.NDef = row->Defense;
    base.Magic = row->Mental;
    base.MDef = row->Mental2;
    return base;
}

// Runs before training is added, so the sect scales the level's values alone. Mp stays as the
// level gives it, and without a sect row nothing is scaled.
void ApplySect(Data::Attribute& base, const PlanTable::MenPai* sect) {
    if (!sect) return;
    base.Hp = Scaled(base.Hp, sect->HP);
    base.Atk = Scaled(base.Atk, sect->Atk);
    base.Def = Scaled(base.Def, sect->Armor);
    base.NeiGong = Scaled(base.NeiGong, sect->Spell);
    base.NDef = Scaled(base.NDef, sect->Defense);
    base.Magic = Scaled(base.Magic, sect->Mental);
    base.MDef = Scaled(base.MDef, sect->Mental2);
}

Data::Attribute TrainingPart(const DataBase::RoleData& role) {
    Data::Attribute part;
    for (const auto& [exercise, info] : role.KongFuLevel) {
        if (!info) continue;
        if (const auto* level = DataBase::RoleData::LianGongLevelRow(info->Level)) {
            Extend::Add(part, DataBase::RoleData::GetLianGongLevelAttribute(info->CnfId, *level), 1);
        }
    }
    return part;
}

Data::Attribute SkillPart(const DataBase::RoleData& role) {
    Data::Attribute part;
    // Walks the slots, not the learned skills: a skill that is learned but sits in no slot gives
    // nothing.
    for (const auto& [slot, skillId] : role.PosSkillList) {
        const auto* learned = role.RoleSkills.Find(skillId);
        const auto* row = ConfigManager::GetConfigById<PlanTable::Skill>(skillId);
        if (!learned || !*learned || !row) continue;
        Extend::Add(part, &row->Attribute, 1);
        // Attribute counts once and AttributeUp once per level: 100 and 20 at level 3 make 160.
        Extend::Add(part, &row->AttributeUp, static_cast<float>((*learned)->Level));
    }
    return part;
}

// Sums the worn pieces, looked up in the bag by Uid. The Value texts of their extra rows are not
// summed; they are appended to `special` for the caller to keep.
Data::Attribute EquipPart(const DataBase::RoleData& role, std::vector<std::string>& special) {
    Data::Attribute part;
    for (const auto& [slot, uid] : role.OnPosWeapon) {
        const auto* entry = role.Package.Find(uid);
        if (!entry || !*entry) continue;
        const Data::GameItem& piece = **entry;
        const auto* row = ConfigManager::GetConfigById<PlanTable::Item>(piece.ItemId);
        if (!row) continue;
        Extend::Add(part, &row->Attribute, 1);
        if (piece.StrengthLevel > 0) Extend::Add(part, &row->AttributeUp, static_cast<float>(piece.StrengthLevel));
        for (const int32_t id : piece.AttributeId) {
            const auto* extra = ConfigManager::GetConfigById<PlanTable::EquipSuper>(id);
            if (!extra) continue;
            Extend::Add(part, &extra->Entry, 1);
            if (!extra->Value.empty()) special.push_back(extra->Value);
        }
    }
    return part;
}

Data::Attribute PulsePart(const DataBase::RoleData& role) {
    Data::Attribute part;
    for (const auto& [id, level] : role.PulseLevelMap) {
        const auto* row = ConfigManager::GetConfigById<PlanTable::Pulse>(id);
        if (level > 0 && row) Extend::Add(part, &row->Attribute, static_cast<float>(level));
    }
    return part;
}

Data::Attribute AtlasPart(const DataBase::RoleData& role) {
    Data::Attribute part;
    for (const auto& [stage, points] : role.MapRecordDic) {
        const auto* tiers = ConfigManager::mapCnfListDic.Find(stage);
        if (!tiers) continue;
        for (const PlanTable::TujianShow* tier : *tiers) {
            // Tiers add up: 120 points against tiers of 50, 100 and 200 earn the first two
            // rewards.
            if (points >= tier->AtlasIntegral) Extend::Add(part, &tier->RewardAttribute, 1);
        }
    }
    return part;
}

Data::Attribute AchievementPart(const DataBase::RoleData& role) {
    Data::Attribute part;
    for (const auto& [id, taken] : role.AchievementTake) {
        if (const auto* row = ConfigManager::GetConfigById<PlanTable::Success>(id)) {
            Extend::Add(part, &row->RewardAttribute, 1);
        }
    }
    return part;
}

// Anything but equipment has the one reward, Reward0; equipment picks by Star, 0 to 5. Another
// star returns null, which Extend::Add takes as nothing.
const std::vector<std::string>* BoxReward(const PlanTable::EquipShow& row, const Data::GameItem& item) {
    if (!Extend::IsEquip(item.ItemType)) return &row.Reward0;
    const std::vector<std::string>* byStar[] = {&row.Reward0, &row.Reward1, &row.Reward2,
                                                &row.Reward3, &row.Reward4, &row.Reward5};
    if (item.Star < 0 || item.Star >= static_cast<int32_t>(std::size(byStar))) return nullptr;
    return byStar[item.Star];
}

Data::Attribute BoxPart(const DataBase::RoleData& role) {
    Data::Attribute part;
    for (const auto& [id, item] : role.BoxEquipCollection) {
        const auto* row = ConfigManager::GetConfigById<PlanTable::EquipShow>(id);
        if (row && item) Extend::Add(part, BoxReward(*row, *item), 1);
    }
    return part;
}

/// Adds `rate` per cent of the base field, when the rate is not 0.
void RateUp(int64_t& field, int64_t rate, int64_t base) {
    // A rate of 15 on a base of 1000 adds 150. The base comes separately because the field already
    // holds the other parts as well.
    if (rate != 0) field = SaturatingAdd(field, SaturatingMultiply(rate, base) / kPerCent);
}

std::shared_ptr<Data::Attribute> Share(Data::Attribute attribute) {
    return std::make_shared<Data::Attribute>(attribute);
}

}  // namespace

std::shared_ptr<Data::Attribute> DataBase::RoleData::GetRoleAttribute() {
    ConfigManager::GetInstance();
    Data::Attribute total;

    Data::Attribute base = BaseOfLevel(ConfigManager::GetConfigById<PlanTable::LevelHP>(Level));
    ApplySect(base, ConfigManager::GetConfigById<PlanTable::MenPai>(MenPaiId));
    const Data::Attribute training = TrainingPart(*this);
    // Training joins the base before the rates are taken, so they raise it too; the parts below
    // get no such rise.
    Extend::Add(base, &training);
    Extend::Add(total, &base);

    std::vector<std::string> special;
    // The indexes 0 to 5 used further down rely on this order. EquipPart fills `special` while the
    // list is built, so the texts may be moved out only afterwards.
    const Data::Attribute parts[] = {SkillPart(*this), EquipPart(*this, special), PulsePart(*this),
                                     AtlasPart(*this), AchievementPart(*this),    BoxPart(*this)};
    for (const Data::Attribute& part : parts) Extend::Add(total, &part);

    // The rates are the total's, but each is taken of the base alone.
    RateUp(total.Hp, total.HpRateUp, base.Hp);
    RateUp(total.Mp, total.MpRateUp, base.Mp);
    RateUp(total.Atk, total.AtkRateUp, base.Atk);
    RateUp(total.Def, total.DefRateUp, base.Def);
    RateUp(total.NeiGong, total.NeiGongRateUp, base.NeiGong);
    RateUp(total.NDef, total.NDefRateUp, base.NDef);
    RateUp(total.Magic, total.MagicRateUp, base.Magic);
    RateUp(total.MDef, total.MDefRateUp, base.MDef);

    // Overwrites whatever speed the parts summed up, since the result follows from a fixed base
    // and the rate: 1500 at a rate of 50 becomes 1500 × 100 / 150 = 1000.
    total.AtkSpeedVal = Extend::SpeedByRate(kBaseAtkSpeedVal, total.AtkSpeedRateUp);
    total.MoveSpeedVal = Extend::SpeedByRate(kBaseMoveSpeedVal, total.MoveSpeedRateUp);
    // The cap applies to the total alone; the parts kept below stay uncapped.
    total.CriticalRate = std::min(total.CriticalRate, kMostCriticalRate);

    // Replaced as a whole, so the texts of pieces no longer worn do not linger.
    specialAttribute = std::move(special);
    OldLianGongAttribute = Share(training);
    OldBaseAttribute = Share(base);
    OldSkillAttribute = Share(parts[0]);
    OldEquipAttribute = Share(parts[1]);
    OldPulseAttribute = Share(parts[2]);
    OldMapAttribute = Share(parts[3]);
    OldAchievementAttribute = Share(parts[4]);
    OldBoxEquipAttribute = Share(parts[5]);
    OldAttribute = Share(total);

    // OldAttribute must be set by now: while it is null, GetRoleBattleCnt calls this method, and
    // the two would call each other without end.
    if (PlayerLinks::view) PlayerLinks::view->ShowBattleCount(GetRoleBattleCnt());
    return OldAttribute;
}

// Builds the total only when none is kept yet. Besides returning the power, it stores it in
// BattleCnt and reports it to the achievements.
int64_t DataBase::RoleData::GetRoleBattleCnt() {
    if (!OldAttribute) GetRoleAttribute();
    BattleCnt = Extend::BattleCnt(OldAttribute.get());
    CompleteAchievementSetVal(AchievenmentType::BattleCnt, BattleCnt);
    return BattleCnt;
}
