/*
 * Keeps a fighter's buff list and what is derived from it in step. MakeBuff places or stacks an
 * entry and RemoveOutDateBuff drops those past their end; a change by either goes through
 * FlashBuffState, which rebuilds the combined state and the cached speeds. RoleSecTask runs the
 * expiry first, then at intervals the damage over time, the area damage and the recovery, in that
 * order.
 */
#include <vector>

#include "core/battle/battle_manager.h"
#include "core/battle/role.h"
#include "core/config/config_manager.h"
#include "foundation/random/random_values.h"

// A fighter's buffs: placing, stacking, the state they make, expiry, and the work of each second.
namespace battle {
namespace {

constexpr int kPercentDraw = 100;

int64_t EndTime(int64_t now, int32_t duration) {
    // 0 marks a buff without an end, which RemoveOutDateBuff leaves in place.
    return duration > 0 ? now + duration : 0;
}

}  // namespace

int64_t BattleBuff::GetBuffDmg(const Role& attacker, const Role& target) const {
    return buffCnf ? BuffDamage(*buffCnf, times, attacker.GetOffence(), target.GetDefence()) : 0;
}

void Role::MakeBuff(int32_t level, std::string_view text, Role& target) {
    const std::optional<BuffEntry> entry = ParseBuffEntry(text);
    if (!entry) return;
    // For a chance of 30, draws of 0 to 29 place the buff; a certain entry draws nothing.
    if (!entry->Certain() && UtilsExtend::RandomRange(0, kPercentDraw) >= entry->chance) return;
    const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Buff>(entry->id);
    if (!row) return;
    Role& receiver = entry->OnTarget() ? target : *this;
    if (receiver.dead) return;

    const int64_t now = manager_.Now();
    BattleBuff* held = receiver.roleBuffList.Find(entry->id);
    if (held && Stacks(*row)) {
        // A further stack renews the end and raises the count, but keeps the level and the damage
        // a second of the first placing.
        held->endMills = EndTime(now, entry->duration);
        ++held->times;
    } else {
        BattleBuff buff;
        buff.id = entry->id;
        buff.buffCnf = row;
        buff.endMills = EndTime(now, entry->duration);
        buff.level = level;
        // The damage a second is fixed now, from the skill's target, also when the buff goes on the caster.
        buff.buffDmg = buff.GetBuffDmg(*this, target);
        if (Stacks(*row)) buff.times = 1;
        receiver.roleBuffList.erase(entry->id);
        // held has to point at the stored entry, since the attribute below is written through it.
        held = &(receiver.roleBuffList[entry->id] = buff);
    }
    if (!row->Attribute.empty()) held->attribute = BuffAttribute(*row, level);
    receiver.FlashBuffState();
}

void Role::FlashBuffState() {
    const bool main = kindOfRole == RoleKind::MainRole;
    const Data::Buff* pill = main ? manager_.Player().Record().DrugBuff.get() : nullptr;
    buffState = RebuildBuffState(roleBuffList, &weapon.weaponDmgString, pill);
    atkSpeed = getAtkSpeed();
    moveSpeed = getMoveSpeed();
    if (main) manager_.FlashMainRoleBuffList(*this);
}

void Role::RemoveOutDateBuff(int64_t now) {
    bool removed = false;
    roleBuffList.EraseIf([&](int32_t, const BattleBuff& buff) {
        const bool over = buff.endMills > 0 && now >= buff.endMills;
        removed |= over;
        return over;
    });
    if (kindOfRole == RoleKind::MainRole) {
        auto& pill = manager_.Player().Record().DrugBuff;
        // The pill ends by wall time, the buffs above by the caller's now.
        if (pill && manager_.Timers().WallMills() >= pill->EndMills) {
            pill.reset();
            removed = true;
        }
    }
    if (removed) FlashBuffState();
}

void Role::RoleSecTask(int64_t now) {
    RemoveOutDateBuff(now);
    if (now - lastPerSecSkill < rules::kPerSecondMills) return;
    // Set to now, not advanced by one period: a call three periods late still does a single round.
    lastPerSecSkill = now;
    const std::vector<Role*>& opponents = manager_.Opponents(camp);
    // Without opponents the round is spent with neither damage nor recovery.
    if (opponents.empty()) return;

    std::vector<int64_t> over_time;
    for (const auto& [id, buff] : roleBuffList) {
        // Collected first because roleDecHp can kill this fighter and run RoleDead, which should
        // not happen while the map is walked.
        if (buff.buffDmg > 0) over_time.push_back(buff.buffDmg);
    }
    for (const int64_t damage : over_time) roleDecHp(damage, false, {});

    if (buffState.roundDmg > 0 && !dead) {
        // A fighter killed here leaves its side; the others are still reached.
        const std::vector<Role*> near = opponents;
        const uint64_t own_serial = serial_;
        for (Role* opponent : near) {
            // A changed serial means this object has begun another use, which must not go on with
            // the old one's area damage.
            if (serial_ != own_serial || dead) break;
            if (!opponent->dead &&
                engine::Distance(opponent->init_Position, init_Position) <= rules::kAreaDamageRange) {
                opponent->roleDecHp(buffState.roundDmg, false, {});
            }
        }
    }

    if (dead) return;
    const int64_t recover = getHpRecover();
    if (recover != 0 && curHp < hpMax) roleAddHp(recover, false);
}

}  // namespace battle
