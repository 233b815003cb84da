#include <algorithm>

#include "core/battle/battle_manager.h"

// The battle tick: each living fighter's upkeep, then its decision to wait, step toward a target or attack.
namespace battle {
namespace {

constexpr double kToughnessWeight = 10000000;
constexpr double kNearnessWeight = 1000;

struct Candidate {
    Role* role = nullptr;
    float distance = 0;
};

}  // namespace

void BattleManager::UpdateTask() {
    const int64_t now = Now();
    for (Role* role : FriendList) role->AdvanceMove(now);
    for (Role* role : EnemyList) role->AdvanceMove(now);
    if (FriendList.empty()) return;
    TickSide(FriendList, EnemyList, now);
    if (!EnemyList.empty()) TickSide(EnemyList, FriendList, now);
}

void BattleManager::TickSide(std::vector<Role*>& side, const std::vector<Role*>& opponents, int64_t now) {
    // Deaths change the lists during the pass: walk a copy, and skip whoever died or left since it was taken.
    std::vector<std::pair<Role*, uint64_t>> pass = std::move(pass_);
    pass.clear();
    for (Role* role : side) pass.emplace_back(role, role->Serial());
    for (const auto& [role, serial] : pass) {
        if (opponents.empty()) break;
        if (role->Serial() != serial || role->dead) continue;
        role->RoleSecTask(now);
        // A fighter killed by its own upkeep does not act.
        if (role->Serial() != serial || role->dead) continue;
        if (role->CanMove()) battleLogic(*role, opponents, now);
    }
    pass_ = std::move(pass);
}

void BattleManager::battleLogic(Role& role, const std::vector<Role*>& opponents, int64_t now) {
    if (role.atkSpeed >= 1 && now - role.lastAtkMills < role.getAtkSpeed()) return;
    if (role.moveSpeed >= 1 && now - role.lastMoveTimeMills < role.getMoveSpeed()) return;

    std::shared_ptr<BattleSkill> skill = role.GetRandomSkill(now);
    if (!skill || !skill->skillCnf) return;
    const PlanTable::Skill& row = *skill->skillCnf;
    const int32_t count = row.SkillDmgCnt + role.GetSkillDmgCnt(row.Id);
    const float range = row.SkillType == rules::kMentalArt ? rules::kUnlimitedRange : static_cast<float>(row.AtkRange);

    const engine::Vec2 position = role.init_Position;
    float lastRange = rules::kUnlimitedRange;
    Role* nearTarget = nullptr;
    Role* bossTarget = nullptr;
    std::vector<Candidate> targetList;
    for (Role* opponent : opponents) {
        const float d = engine::Distance(position, opponent->init_Position);
        if (d < lastRange) nearTarget = opponent, lastRange = d;
        if (opponent->kindOfRole == RoleKind::Elite && !bossTarget) bossTarget = opponent;
        if (opponent->kindOfRole == RoleKind::Boss) {
            bossTarget = opponent;
            if (d > range) break;
        }
        if (d <= range) targetList.push_back({opponent, d});
    }
    // An elite or the boss is fought before anything else.
    if (bossTarget) nearTarget = bossTarget;
    if (!nearTarget) return;

    if (engine::Distance(position, nearTarget->init_Position) > range) {
        if (role.moveSpeed >= 1 && now - role.lastMoveTimeMills >= role.getMoveSpeed()) {
            role.lastMoveTimeMills = now;
            role.MovingToPosition(*nearTarget, now);
        }
        return;
    }
    if (role.atkSpeed < 1 || now - role.lastAtkMills < role.getAtkSpeed()) return;
    role.lastAtkMills = now;

    // The toughest first, and of equal toughness the nearest.
    const auto key = [](const Candidate& candidate) {
        return static_cast<double>(candidate.role->getHpMax()) * kToughnessWeight -
               static_cast<double>(candidate.distance) * kNearnessWeight;
    };
    std::ranges::stable_sort(targetList, std::greater<>(), key);
    if (static_cast<int32_t>(targetList.size()) > count) targetList.resize(std::max(count, 0));

    // Each target is the fighter it is now: an object that dies and serves again before the cast ends is spared.
    std::vector<std::pair<Role*, uint64_t>> targets;
    targets.reserve(targetList.size());
    for (const Candidate& candidate : targetList) targets.emplace_back(candidate.role, candidate.role->Serial());
    const engine::Vec2 oldPosition = role.init_Position;
    const uint64_t serial = role.Serial();
    BattleReleaseSkillEffect(&row, position, [this, &role, serial, skill, targets, oldPosition](bool haveEffect) {
        if (role.Serial() == serial && !role.dead) Release(role, skill, targets, oldPosition, haveEffect);
    });
}

void BattleManager::Release(Role& role, const std::shared_ptr<BattleSkill>& skill,
                            const std::vector<std::pair<Role*, uint64_t>>& aimed, engine::Vec2 oldPosition,
                            bool haveEffect) {
    const PlanTable::Skill& row = *skill->skillCnf;
    role.UseSkill(*skill, Now());
    const uint64_t serial = role.Serial();
    const Role* mainTarget = aimed.empty() ? nullptr : aimed.front().first;
    const engine::Vec2 rangeCentre = mainTarget ? mainTarget->init_Position : role.init_Position;

    for (const auto& [target, target_serial] : aimed) {
        if (target->Serial() != target_serial || target->dead) continue;
        if (row.SkillType != rules::kMentalArt) {
            const auto [damage, critical] = target->TakeDmgByRole(role, *skill);
            role.AttackTargetAction(haveEffect, row, SplitHits(row.DamageNumRate, damage), *target, critical);
        }
        // Reflection may have killed the attacker: the blow was struck, but nothing more follows.
        if (role.Serial() != serial || role.dead) return;
        role.MakeBuff(skill->Level(), row.BuffEffect, *target);
        if (row.Sucking && target->Serial() == target_serial) target->Atrack(oldPosition);
    }
    BattleSkillRangeEffect(&row, rangeCentre);
}

}  // namespace battle
