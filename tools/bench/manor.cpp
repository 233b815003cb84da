#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/role_data.h"
#include "pages/manor/manor_rules.h"
#include "tests/support/shipped_config.h"
#include "tools/bench/bench.h"

namespace {

constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kOneDaySec = 86400;
constexpr int32_t kServants = 20;
constexpr int64_t kPlenty = 1'000'000'000'000;
/// A frame, and a millisecond, over the plain rules' time on a quiet machine, 1.9 ms.
constexpr double kMostDayShare = 9;
constexpr double kMostIdleShare = 0.5;

const bench::Topic kManor("manor", [](bench::Report& report) {
    using PlanTable::ConfigManager;
    test::LoadShippedConfig();
    DataBase::RoleData& role = DataBase::GetRoleData();
    const DataBase::RoleData kept = role;
    // Every product staffed since a day ago, and every input, spoils among them, in store.
    for (const PlanTable::Create* product : ConfigManager::GetConfigList<PlanTable::Create>()) {
        role.BuildingPeople[product->Id] = kServants;
        role.BuildProductTimeSec[product->Id] = kStart - kOneDaySec;
        for (const std::string& cell : product->ItemNeed) {
            role.AddItemToPackage(PlanTable::Cell(cell).Int(0), kPlenty, false);
        }
    }
    const auto products = ConfigManager::GetConfigList<PlanTable::Create>();
    size_t yields = 0;
    // The first tick after a day away produces a day's batches of all 74 products at once.
    const bench::Share day = bench::Paired(
        [&] {
            for (const PlanTable::Create* product : products)
                role.BuildProductTimeSec[product->Id] = kStart - kOneDaySec;
            yields = Pages::Manor::Produce(role, kStart).size();
        },
        [] { bench::Keep(bench::PlainRules()); });
    report.AddShare("day_tick", "plain_rules", day, kMostDayShare);
    // A figure of nothing made would measure nothing.
    if (yields != products.size()) report.Add("day_products_missing", static_cast<double>(products.size() - yields), 0);
    // An ordinary second: every product looked at, nothing due.
    const bench::Share idle = bench::Paired([&] { yields = Pages::Manor::Produce(role, kStart + 1).size(); },
                                            [] { bench::Keep(bench::PlainRules()); });
    report.AddShare("idle_tick", "plain_rules", idle, kMostIdleShare);
    bench::Keep(yields);
    static_cast<Data::RoleData&>(role) = kept;
});

}  // namespace
