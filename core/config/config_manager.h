#pragma once

#include <functional>
#include <unordered_map>

#include "core/config/rows.h"
#include "core/config/table_map.h"
#include "foundation/random/weight_util.h"

namespace PlanTable {

/// One drop table as it is shipped.
struct DropTableText {
    std::string name;
    std::string text;
};

/// The one door to the design data: the compiled tables, the lookups derived from them and the drop tables. Rows and
/// lookups are built once and last as long as the game. Main thread only.
class ConfigManager {
public:
    /// One line of a drop table: `count` of item `itemId`, with a chance of 1 in `rate`.
    struct DropRate {
        int32_t itemId = 0;
        int32_t count = 0;
        int32_t rate = 0;

        bool operator==(const DropRate&) const = default;
    };

    /// What a kill earns in the monster atlas: `point` points for the stage `showCnf->Sign`.
    struct MapRewardConfig {
        int32_t point = 0;
        const TujianShow* showCnf = nullptr;
    };

    /// Gives the texts of the bundle "drop_p". Connect it before the first GetInstance; without it nothing drops.
    static std::function<std::vector<DropTableText>()> drop_table_source;

    /// The first call builds the tables and fills the lookups below, which are empty until then. Throws, on that call
    /// and on every later one, what stopped the build: a fault of the program, which cannot run without its tables.
    static ConfigManager& GetInstance();

    /// Null when the table has no such row. Calls GetInstance.
    template <typename Row>
    static const Row* GetConfigById(int32_t id) {
        GetInstance();
        const RowMap* const rows = RowsOf(Row::kTableName);
        const auto* const row = rows ? rows->Find(id) : nullptr;
        return row ? static_cast<const Row*>(row->get()) : nullptr;
    }

    /// All rows in table order; none, an empty list, for a row class without a table. Builds the tables if need be,
    /// but not the lookups.
    template <typename Row>
    static std::vector<const Row*> GetConfigList() {
        const RowMap* const rows = RowsOf(Row::kTableName);
        std::vector<const Row*> list;
        if (!rows) return list;
        list.reserve(rows->size());
        for (const auto& [id, row] : *rows) list.push_back(static_cast<const Row*>(row.get()));
        return list;
    }

    // Null for an unknown name, and before GetInstance. Of two rows with one name the later is found.
    static const MenPai* GetMenPaiByName(std::string_view name);
    static const Skill* GetSkillByName(std::string_view name);
    static const Monster* GetMonsterByName(std::string_view name);
    static const Item* GetItemByName(std::string_view name);

    /// Null before GetInstance.
    static const Global* GetGlobalCnf() { return globalCnf; }

    /// Logs an error for each monster that a stage names and GetMonsterByName does not find.
    static void check();

    /// The key of an achievement's group and of its counter: "3", or "4-3001" with a type.
    static std::string AchievementKey(int32_t group, std::string_view type);

    template <typename Row>
    using NameMap = std::unordered_map<std::string_view, const Row*>;

    static NameMap<Item> itemNameMap;
    static NameMap<Monster> monsterMap;
    static NameMap<Skill> skillNameMap;
    static NameMap<MenPai> menPaiMap;

    /// By the drop table's name.
    static OrderedMap<std::string, std::vector<DropRate>> dropRateMap;
    /// By shop type: the offers, lightest first, and the sum of their weights.
    static OrderedMap<int32_t, std::vector<const Shop*>> shopCnf;
    static OrderedMap<int32_t, int32_t> shopWeightMap;
    /// By building, then by level.
    using BuildLevels = OrderedMap<int32_t, OrderedMap<int32_t, const Build*>>;
    static BuildLevels buildTypeMap;
    /// Enters a building's level under its type. Throws std::logic_error when the type has a row of that level already,
    /// which keeps it, as a second table of one name is refused.
    static void AddBuildLevel(BuildLevels& levels, const Build& row);
    /// By monster id.
    static OrderedMap<int32_t, MapRewardConfig> mapTuJianDic;
    /// By stage id: its atlas tiers, lowest first.
    static OrderedMap<int32_t, std::vector<const TujianShow*>> mapCnfListDic;
    /// By AchievementKey: the group's ladder, lowest first.
    static OrderedMap<std::string, std::vector<const Success*>> achievenmentGroup;

    /// Draws a training event.
    static WeightUtil<const Practicevalue*> lianGongExp;
    /// Draw the stars of a new piece of equipment, and an extra entry for each star.
    static WeightUtil<int32_t> starRate;
    static WeightUtil<const EquipSuper*> equipSuperRate;

    static const Global* globalCnf;

private:
    ConfigManager() = default;

    static void Init();
    /// Null when no table has that name.
    static const RowMap* RowsOf(std::string_view table);
};

}  // namespace PlanTable

namespace Config_Extend {

/// Null when the table has no such row.
template <typename Row>
const Row* GetConfigById(int32_t id) {
    return PlanTable::ConfigManager::GetConfigById<Row>(id);
}

}  // namespace Config_Extend
