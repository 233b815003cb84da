#include <vector>

#include "core/battle/battle_manager.h"
#include "core/battle/role.h"
#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "foundation/saturating.h"

// A fighter's death: the rewards of a kill, the fade-out, the way back to the pool and the main fighter's revival.
namespace battle {
namespace {

constexpr float kFadeSeconds = 0.5F;
constexpr int64_t kWhole = 100;
constexpr char kFirstKillTitle[] = "挑战成功";

}  // namespace

void Role::RoleDead(bool trueDead) {
    // A fighter dies once a life: hits and upkeep that come after find it dead and do nothing.
    if (dead) return;
    dead = true;
    NewLife();
    view_->Tint(true, kFadeSeconds);
    manager_.Timers().After(rules::kDeathFadeMills, Life(), [this] { AfterFade(); });
    if (!trueDead) return;

    if (kindOfRole != RoleKind::MainRole) PayKillRewards();
    manager_.RemoveRoleMap(uid);
    if (kindOfRole != RoleKind::MainRole) manager_.Player().CountKill(monId);
    PlayDeadSound();
    manager_.MonDie(kindOfRole);
}

void Role::PayKillRewards() {
    BattlePlayer& player = manager_.Player();
    if (!player.Record().MapBossKill.contains(monId)) {
        if (const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Monster>(monId)) {
            const auto items = player.GetItemList(row->Dropitem);
            // The boss's window waits while the fight goes on and drops more of the same items into their stacks.
            player.AddItemToPackage(Extend::Copies(items), true);
            if (kindOfRole == RoleKind::Boss) manager_.View().ShowItems(items, kFirstKillTitle);
        }
    }

    if (!dropList.empty()) {
        std::vector<std::shared_ptr<Data::GameItem>> items;
        Drops::RollDrops(dropList, [&](int32_t itemId, int64_t count) {
            for (auto& item : player.NewGameItem(itemId, count)) items.push_back(std::move(item));
        });
        if (!items.empty()) player.AddItemToPackage(items, view_->Shown());
    }

    // The player's own experience rate raises a kill's experience; the dead monster has none of its own.
    const Role* main = manager_.MainRole();
    const int64_t rate = main ? main->attribute.ExpRateUp : player.RoleAttribute().ExpRateUp;
    int64_t gained = exp;
    if (rate != 0) gained = SaturatingAdd(gained, SaturatingMultiply(gained, rate) / kWhole);
    if (gained != 0) player.AddExp(gained);
}

void Role::AfterFade() {
    view_->SetShown(false);
    manager_.Timers().After(rules::kReturnToPoolMills, Life(), [this] {
        dead = false;
        view_->Tint(false, 0);
        manager_.putPlayerInsatnce(*this);
    });
    if (kindOfRole != RoleKind::MainRole || manager_.mainRoleDeading) return;
    manager_.mainRoleDeading = true;
    manager_.MainRoleDeadInvoker(static_cast<float>(rules::kRevivalMills) / 1000);
    manager_.Timers().After(rules::kRevivalMills, manager_.Life(), [manager = &manager_] {
        manager->mainRoleDeading = false;
        manager->DeadProgressSetActive(false);
        manager->MakeMainRole();
    });
}

}  // namespace battle
