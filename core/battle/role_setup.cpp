/*
 * Sets up a fighter for each new life and keeps its health, position and derived values in step.
 * The two Init overloads start a life from a monster's row or from the player's record; both renew
 * the serial first, clear what the last life left, then place the fighter and fill its bars.
 * FlashMainRoleAttribute refreshes the main fighter, rebuilding skills and buffs before it reads
 * the new maximum. The getters combine the base attributes with the buff map at each call, while
 * hpMax, atkSpeed and moveSpeed are stored copies.
 */
#include <algorithm>

#include "core/battle/battle_manager.h"
#include "core/battle/role.h"
#include "core/config/config_manager.h"
#include "foundation/bytes/encoding.h"

// A fighter's state: its two set-ups, the refresh of the main fighter, and its current values.
namespace battle {
namespace {

constexpr float kFullBar = 1;

int64_t AtMost(int64_t value, int64_t cap) {
    return std::min(value, cap);
}

}  // namespace

Role::Role(BattleManager& manager, std::unique_ptr<FighterView> view)
    : lastPerSecSkill(manager.Now()), manager_(manager), view_(std::move(view)) {}

// A Role can be set up again for a later life, so a pointer alone does not tell one life from the
// next. Moves and blows under way remember the serial and compare it. The current step is dropped,
// or the new life would walk on from the old position.
void Role::NewLife() {
    life_.Renew();
    ++serial_;
    move_.reset();
}

// Also empties the weapon bonuses, which MainSkillList fills again for the main fighter and which
// stay empty for a monster.
void Role::ClearBuffState() {
    roleBuffList.clear();
    buffState = {};
    weapon = {};
}

// A maximum of 0 is replaced before the clamp uses it. With a maximum of 500, 620 is stored as 500
// and -30 as 0.
void Role::SetCurHp(int64_t hp) {
    if (hpMax == 0) hpMax = kEmptyMaximum;
    curHp = std::clamp<int64_t>(hp, 0, hpMax);
}

void Role::SetCurMp(int64_t mp) {
    if (mpMax > 0) curMp = AtMost(mp, mpMax);
}

int64_t Role::Init(const PlanTable::Monster& monster, RoleKind kind, int32_t experience, CampType side) {
    NewLife();
    dead = false;
    camp = side;
    if (!monster.Icon.empty()) view_->SetPicture(monster.Icon);
    kindOfRole = kind;
    hpMax = monster.Hp == 0 ? kEmptyMaximum : monster.Hp;
    curHp = AtMost(monster.Hp, hpMax);

    attribute = {};
    attribute.Hp = monster.Hp;
    // The row has a single attack and a single defence, used for all three kinds alike.
    attribute.Atk = attribute.NeiGong = attribute.Magic = monster.Atk;
    attribute.Def = attribute.NDef = attribute.MDef = monster.Def;
    attribute.HpRecover = monster.HpRecover;
    attribute.AtkSpeedVal = monster.AttSpeed;
    attribute.MoveSpeedVal = monster.Speed;

    exp = experience;
    monName = monster.Name;
    monId = monster.Id;
    uid = UtilsExtend::UUID();
    nameLabel = kind == RoleKind::Boss ? monster.Name : std::string();
    view_->SetNameLabel(nameLabel, kind == RoleKind::Boss);

    // Must come before the two intervals below, which read the buffs and would otherwise carry
    // over those of the last life.
    ClearBuffState();
    dropList.clear();
    atkSpeed = getAtkSpeed();
    moveSpeed = getMoveSpeed();
    skillList = MonsterSkillList(monster.SkillList);
    resetPosition();
    view_->FillOwnBars();
    oldRate = kFullBar;
    return uid;
}

int64_t Role::Init(CampType side) {
    NewLife();
    dead = false;
    camp = side;
    // Set before the refresh below, where FlashHpBarState picks the bar to draw by it.
    kindOfRole = RoleKind::MainRole;
    monName.clear();
    monId = 0;
    exp = 0;
    dropList.clear();
    ClearBuffState();

    Data::RoleData& record = manager_.Player().Record();
    nameLabel = record.RoleName;
    view_->SetNameLabel(nameLabel, true);
    if (const auto* sect = PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(record.MenPaiId)) {
        view_->SetPicture(sect->Head);
    }
    FlashMainRoleAttribute(true);
    uid = record.RoleUid;
    resetPosition();
    FlashRoleSkill();
    view_->FillOwnBars();
    oldRate = kFullBar;
    manager_.ShowMainRoleHpBar(kFullBar, kFullBar, nameLabel);
    // The pill and the weapon's extra targets count from the start, not from the next buff that changes.
    FlashBuffState();
    return uid;
}

// Order matters: the skill list refills the weapon bonuses that the buff state counts in, and the
// maximum is read last because it depends on the buffs. With fullBlood the fighter is healed to
// the new maximum; otherwise it keeps its share of health.
void Role::FlashMainRoleAttribute(bool fullBlood) {
    attribute = manager_.Player().RoleAttribute();
    FlashRoleSkill();
    FlashBuffState();
    const int64_t hp_max = getHpMax();
    if (fullBlood) {
        hpMax = hp_max == 0 ? kEmptyMaximum : hp_max;
        curHp = hpMax;
        FlashHpBarState();
    } else {
        changeMaxHp(hp_max);
    }
}

// Keeps the share of health, not the amount: 250 of 1000 becomes 375 of 1500. An old maximum of 0
// gives 0 health. The final clamp holds back float rounding, which could lift a very large value
// past the new maximum.
void Role::changeMaxHp(int64_t hp_max) {
    const int64_t old_max = hpMax;
    const float share = old_max != 0 ? static_cast<float>(curHp) / static_cast<float>(old_max) : 0;
    hpMax = hp_max == 0 ? kEmptyMaximum : hp_max;
    curHp = std::clamp<int64_t>(static_cast<int64_t>(share * static_cast<float>(hpMax)), 0, hpMax);
}

void Role::resetPosition() {
    const engine::Vec2 size = view_->Size();
    PlaceAt(manager_.GetRandomPositionInGroup(size.x, size.y));
}

// Moves the position that distances are measured from together with the view, so the two do not
// drift apart.
void Role::PlaceAt(engine::Vec2 position) {
    init_Position = position;
    view_->SetPosition(position);
}

float Role::HpRate() const {
    return hpMax != 0 ? static_cast<float>(curHp) / static_cast<float>(hpMax) : 0;
}

void Role::FlashHpBarState() {
    const float rate = HpRate();
    if (kindOfRole == RoleKind::MainRole) {
        manager_.ShowMainRoleHpBar(oldRate, rate, nameLabel);
    } else {
        manager_.ShowMonsterHpBar(*this, oldRate, rate);
    }
    // Stored after drawing, so the next call starts where this one ended: falls to 0.7 and then
    // 0.5 are drawn as 1 to 0.7 and 0.7 to 0.5.
    oldRate = rate;
}

int64_t Role::getHpMax() const {
    return ValueWithRate(attribute, buffState.buffAttributeMap, &Data::Attribute::Hp, &Data::Attribute::HpRateUp);
}
int64_t Role::getMpMax() const {
    return ValueWithRate(attribute, buffState.buffAttributeMap, &Data::Attribute::Mp, &Data::Attribute::MpRateUp);
}
int64_t Role::getAtk() const {
    return ValueWithRate(attribute, buffState.buffAttributeMap, &Data::Attribute::Atk, &Data::Attribute::AtkRateUp);
}
int64_t Role::getDef() const {
    return ValueWithRate(attribute, buffState.buffAttributeMap, &Data::Attribute::Def, &Data::Attribute::DefRateUp);
}
int64_t Role::getNeiGong() const {
    return ValueWithRate(attribute, buffState.buffAttributeMap, &Data::Attribute::NeiGong,
                         &Data::Attribute::NeiGongRateUp);
}
int64_t Role::getNDef() const {
    return ValueWithRate(attribute, buffState.buffAttributeMap, &Data::Attribute::NDef, &Data::Attribute::NDefRateUp);
}
int64_t Role::getMagic() const {
    return ValueWithRate(attribute, buffState.buffAttributeMap, &Data::Attribute::Magic, &Data::Attribute::MagicRateUp);
}
int64_t Role::getMDef() const {
    return ValueWithRate(attribute, buffState.buffAttributeMap, &Data::Attribute::MDef, &Data::Attribute::MDefRateUp);
}
int64_t Role::getDodge() const {
    return AtMost(PlainSum(attribute, buffState.buffAttributeMap, &Data::Attribute::Dodge), rules::kMaxChance);
}
int64_t Role::getCritical() const {
    return AtMost(PlainSum(attribute, buffState.buffAttributeMap, &Data::Attribute::CriticalRate), rules::kMaxChance);
}
int64_t Role::getCriticalDmg() const {
    return PlainSum(attribute, buffState.buffAttributeMap, &Data::Attribute::CriticalDmg);
}
int64_t Role::getDmgTotalUp() const {
    return PlainSum(attribute, buffState.buffAttributeMap, &Data::Attribute::DmgTotalUp);
}
int64_t Role::getDmgTotalDown() const {
    return PlainSum(attribute, buffState.buffAttributeMap, &Data::Attribute::DmgTotalDown);
}
int64_t Role::getDmgSuckRate() const {
    return PlainSum(attribute, buffState.buffAttributeMap, &Data::Attribute::DmgSuckRate);
}
int64_t Role::getSuckBloodVal() const {
    return PlainSum(attribute, buffState.buffAttributeMap, &Data::Attribute::SuckBloodVal);
}
int64_t Role::getSuckBloodRate() const {
    return PlainSum(attribute, buffState.buffAttributeMap, &Data::Attribute::SuckBloodRate);
}
int64_t Role::getExpRateUp() const {
    return PlainSum(attribute, buffState.buffAttributeMap, &Data::Attribute::ExpRateUp);
}
int64_t Role::getHpRecover() const {
    return HpRecover(attribute, buffState.buffAttributeMap, getHpMax());
}
int64_t Role::getAtkSpeed() const {
    return AttackInterval(attribute, buffState.buffAttributeMap);
}
// An interval, not a speed: MovingToPosition uses the stored copy as the duration of a step, so a
// larger value is slower.
int64_t Role::getMoveSpeed() const {
    return MoveInterval(attribute, buffState.buffAttributeMap, buffState.speedSlow, buffState.noSpeedSlow);
}
int64_t Role::getDefDmgDesc() const {
    return DefencePassPercent(getDef());
}
int64_t Role::getNDefDmgDesc() const {
    return DefencePassPercent(getNDef());
}
int64_t Role::getMDefDmgDesc() const {
    return DefencePassPercent(getMDef());
}

}  // namespace battle
