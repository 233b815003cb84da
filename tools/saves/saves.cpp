/*
 * Dressers file themselves here by save name and rank during static initialization, and DressUp
 * later replays them on a role.
 */
#include "tools/saves/saves.h"

#include <map>
#include <tuple>

#include "core/config/config_manager.h"

namespace saves {
namespace {

// Built on first call, so dressers in other sources can register whatever their initialization
// order.
std::map<std::string, std::multimap<int, Dress>>& Registry() {
    static std::map<std::string, std::multimap<int, Dress>> registry;
    return registry;
}

}  // namespace

Dresser::Dresser(std::string save, int rank, Dress dress) {
    Registry()[std::move(save)].emplace(rank, std::move(dress));
}

bool DressUp(const std::string& save, DataBase::RoleData& role) {
    const auto found = Registry().find(save);
    if (found == Registry().end()) return false;
    // Equal ranks, such as the "late" dressers at 30, run in registration order, so they must not
    // depend on each other.
    for (const auto& [rank, dress] : found->second) dress(role);
    return true;
}

int32_t BestAtlasMonster(int32_t stage) {
    int32_t best = 0;
    int32_t bestPoints = 0;
    for (const auto& [monster, atlas] : PlanTable::ConfigManager::mapTuJianDic) {
        // A tie keeps the monster met first; zero points never win.
        if (atlas.showCnf && atlas.showCnf->Sign == stage && atlas.point > bestPoints) {
            best = monster;
            bestPoints = atlas.point;
        }
    }
    return best;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, dressers] : Registry()) names.push_back(name);
    return names;
}

}  // namespace saves
