#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/battle/battle_kinds.h"
#include "core/battle/battle_view.h"
#include "core/battle/buff_rules.h"
#include "core/battle/skill_list.h"
#include "core/player/drops.h"
#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "net/records/attribute.h"

namespace battle {

class BattleManager;

/// One fighter of the battle: the player's character (the main fighter) or a monster. The battle manager pools the
/// objects and sets each use up afresh with one of the two Inits.
///
/// Work that outlives a call and is aimed at this fighter (hits on their way, a move step) belongs to `Life()`,
/// which ends when the fighter dies and again when its object is reused, so it never reaches the wrong fighter.
class Role {
public:
    Role(BattleManager& manager, std::unique_ptr<FighterView> view);
    Role(const Role&) = delete;
    Role& operator=(const Role&) = delete;

    // Set-up and refresh.

    /// A monster of `kind` from its row. Returns its fresh uid.
    int64_t Init(const PlanTable::Monster& monster, RoleKind kind, int32_t exp, CampType camp);
    /// The main fighter from the player's record. Returns the player's uid.
    int64_t Init(CampType camp);
    /// Takes the player's attributes, intervals, skills and buffs afresh. With `fullBlood` the HP is refilled,
    /// otherwise it keeps its share of the maximum.
    void FlashMainRoleAttribute(bool fullBlood);
    /// Sets the maximum HP, keeping the HP's share of it.
    void changeMaxHp(int64_t hp_max);
    /// A random spot of the field.
    void resetPosition();
    /// Hands the HP's share to the battle manager's bars.
    void FlashHpBarState();
    /// The HP's share of the maximum, 0 to 1.
    float HpRate() const;

    // Current values: the base attributes with what the buffs add.

    int64_t getHpMax() const;
    int64_t getMpMax() const;
    int64_t getAtk() const;
    int64_t getDef() const;
    int64_t getNeiGong() const;
    int64_t getNDef() const;
    int64_t getMagic() const;
    int64_t getMDef() const;
    /// At most 80.
    int64_t getDodge() const;
    /// At most 80.
    int64_t getCritical() const;
    int64_t getCriticalDmg() const;
    int64_t getDmgTotalUp() const;
    int64_t getDmgTotalDown() const;
    int64_t getDmgSuckRate() const;
    int64_t getSuckBloodVal() const;
    int64_t getSuckBloodRate() const;
    int64_t getExpRateUp() const;
    int64_t getHpRecover() const;
    /// Milliseconds between two attacks and between two move steps; 0 or less never.
    int64_t getAtkSpeed() const;
    int64_t getMoveSpeed() const;
    /// The per cent of damage that passes each of the fighter's defences.
    int64_t getDefDmgDesc() const;
    int64_t getNDefDmgDesc() const;
    int64_t getMDefDmgDesc() const;
    Offence GetOffence() const { return {getAtk(), getNeiGong(), getMagic()}; }
    Defence GetDefence() const { return {getDef(), getNDef(), getMDef()}; }

    // Skills and attacks.

    /// Rebuilds the main fighter's skills and weapon bonuses from the record; cool-downs start afresh.
    void FlashRoleSkill();
    /// Draws a ready skill; null lets the turn pass.
    std::shared_ptr<BattleSkill> GetRandomSkill(int64_t now);
    /// Extra targets for a skill.
    int32_t GetSkillDmgCnt(int32_t skill_id) const;
    /// The bookkeeping of a release: the cool-down starts now.
    void UseSkill(BattleSkill& skill, int64_t now);
    /// The skill's damage on `target` before modifiers.
    int64_t GetSkillDmg(const BattleSkill& skill, const Role& target) const;
    /// Sends the hits to one target: after a flight when the cast showed, else after a dash.
    void AttackTargetAction(bool played, const PlanTable::Skill& row, std::vector<int64_t> hits, Role& target,
                            bool critical);

    // Damage and healing.

    /// The whole damage step of a hit from `attacker`, with its dodge, modifiers, critical hit, life steal and
    /// reflection; the target's HP is left for the hits. Reflection may kill the attacker inside this call.
    std::pair<int64_t, bool> TakeDmgByRole(Role& attacker, const BattleSkill& skill);
    /// Lowers the HP, may kill, shows the number. Nothing on a dead or invincible fighter.
    void roleDecHp(int64_t dmg, bool critical, std::string_view extra);
    void roleAddHp(int64_t amount, bool fromLifeSteal);

    // Buffs and the once-a-second work.

    /// Places a skill's buff entry, at the caster's skill level, on `target` or on this caster.
    void MakeBuff(int32_t level, std::string_view text, Role& target);
    void FlashBuffState();
    void RemoveOutDateBuff(int64_t now);
    /// Expiry on every call; damage over time, area damage and regeneration at most once a second.
    void RoleSecTask(int64_t now);

    // Death and movement.

    /// A kill (`trueDead`) pays its rewards; a cleared field only fades the fighter out.
    void RoleDead(bool trueDead);
    /// Starts one step of 50 units toward `target`, which lasts the move interval.
    void MovingToPosition(Role& target, int64_t now);
    /// Carries a running step on to `now`.
    void AdvanceMove(int64_t now);
    /// Pulled to 100 units from `position`, on the side where it stood.
    void Atrack(engine::Vec2 position);
    void LevelUp();
    void PunchScale();

    // Reading.

    int64_t getUid() const { return uid; }
    bool CanMove() const { return !buffState.dontMove; }
    bool IsDead() const { return dead; }
    void SetDropList(Drops::DropList list) { dropList = std::move(list); }
    engine::Vec2 GetInitPosition() const { return init_Position; }
    int64_t CurHp() const { return curHp; }
    /// Stores the HP within 0 and the maximum; a maximum of 0 becomes 100.
    void SetCurHp(int64_t hp);
    int64_t CurMp() const { return curMp; }
    /// Stores at most the maximum MP, and only while there is one: without it the MP stays as it was.
    void SetCurMp(int64_t mp);
    engine::Owner Life() const { return life_; }
    /// Counts the uses of this object: a fighter is the pair of object and serial.
    uint64_t Serial() const { return serial_; }
    FighterView& View() const { return *view_; }

    static constexpr int64_t kEmptyMaximum = 100;

    CampType camp = CampType::Friend;
    RoleKind kindOfRole = RoleKind::MainRole;
    int64_t uid = 0;
    bool dead = false;
    std::string monName;
    int32_t monId = 0;
    int64_t hpMax = 0;
    int64_t mpMax = 0;
    int64_t atkSpeed = 0;
    int64_t moveSpeed = 0;
    Data::Attribute attribute;
    int64_t exp = 0;
    SkillList skillList;
    BuffMap roleBuffList;
    Drops::DropList dropList;
    WeaponBonus weapon;
    BuffState buffState;
    std::string nameLabel;
    float oldRate = 1;
    engine::Vec2 init_Position;
    int64_t lastMoveTimeMills = 0;
    int64_t lastAtkMills = 0;
    int64_t lastPerSecSkill = 0;

private:
    friend class BattleManager;

    struct MoveStep {
        engine::Vec2 from;
        engine::Vec2 to;
        int64_t start = 0;
        int64_t duration = 0;
        Role* target = nullptr;
        uint64_t target_serial = 0;
    };

    /// Ends the delayed work of the present life and starts a new one.
    void NewLife();
    void ClearBuffState();
    void PlaceAt(engine::Vec2 position);
    float StopDistance() const;
    void PayKillRewards();
    void AfterFade();
    void GetHitText(TextTone tone, const std::string& text, bool critical);
    void GetSkillText(const std::string& name);
    void SkillReleaseSound();
    void SkillUseSounds(const PlanTable::Skill& row);
    void HurtSound();
    void PlayDeadSound();
    void ReflectOnto(Role& attacker, int64_t damage);

    BattleManager& manager_;
    std::unique_ptr<FighterView> view_;
    engine::Lifetime life_;
    uint64_t serial_ = 0;
    int64_t curHp = 0;
    int64_t curMp = 0;
    std::optional<MoveStep> move_;
    /// A punch of the picture is running; the next one waits for its end.
    bool lastHurtReturnAnimtion_ = false;
    /// Idle in the battle manager's pool.
    bool pooled_ = false;
};

}  // namespace battle
