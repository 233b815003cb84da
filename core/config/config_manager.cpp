/*
 * Builds the lookups over the compiled tables once, on the first GetInstance, and answers name
 * queries from them. Init walks the tables through GetConfigList, which does not call back into
 * GetInstance, and files row pointers by name, type, stage or group or enters them in weighted
 * draws. All of that state is static, and the name getters only read it, whereas GetConfigById
 * runs GetInstance itself.
 */
#include "core/config/config_manager.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "core/config/cell.h"
#include "core/config/drop_table.h"
#include "foundation/collections.h"
#include "foundation/error_log.h"
#include "foundation/time/calendar.h"
#include "tables/config_data.h"

namespace PlanTable {

std::function<std::vector<DropTableText>()> ConfigManager::drop_table_source;
ConfigManager::NameMap<Item> ConfigManager::itemNameMap;
ConfigManager::NameMap<Monster> ConfigManager::monsterMap;
ConfigManager::NameMap<Skill> ConfigManager::skillNameMap;
ConfigManager::NameMap<MenPai> ConfigManager::menPaiMap;
OrderedMap<std::string, std::vector<ConfigManager::DropRate>> ConfigManager::dropRateMap;
OrderedMap<int32_t, std::vector<const Shop*>> ConfigManager::shopCnf;
OrderedMap<int32_t, int32_t> ConfigManager::shopWeightMap;
ConfigManager::BuildLevels ConfigManager::buildTypeMap;
OrderedMap<int32_t, ConfigManager::MapRewardConfig> ConfigManager::mapTuJianDic;
OrderedMap<int32_t, std::vector<const TujianShow*>> ConfigManager::mapCnfListDic;
OrderedMap<std::string, std::vector<const Success*>> ConfigManager::achievenmentGroup;
WeightUtil<const Practicevalue*> ConfigManager::lianGongExp;
WeightUtil<int32_t> ConfigManager::starRate;
WeightUtil<const EquipSuper*> ConfigManager::equipSuperRate;
const Global* ConfigManager::globalCnf = nullptr;

namespace {

template <typename Row>
void IndexByName(ConfigManager::NameMap<Row>& names) {
    // The keys are views of the rows' own Name strings, so a row must neither go away nor be
    // renamed while the map is in use.
    for (const Row* row : ConfigManager::GetConfigList<Row>()) names[row->Name] = row;
}

template <typename Row>
void FillDraw(WeightUtil<const Row*>& draw, int32_t Row::*weight) {
    for (const Row* row : ConfigManager::GetConfigList<Row>()) draw.SetVal(row, row->*weight);
    draw.Sort();
}

void ReadDropTables() {
    if (!ConfigManager::drop_table_source) return;
    for (const auto& [name, text] : ConfigManager::drop_table_source()) {
        // A table whose lines are all skipped still gets an entry, an empty list; a repeated name
        // replaces the earlier list.
        ConfigManager::dropRateMap[name] = ParseDropTable(text);
    }
}

void GroupShopOffers() {
    for (const Shop* offer : ConfigManager::GetConfigList<Shop>()) {
        ConfigManager::shopCnf[offer->ShopType].push_back(offer);
        ConfigManager::shopWeightMap[offer->ShopType] += offer->Weight;
    }
    // Stable, so offers of equal weight stay in table order.
    for (auto& [type, list] : ConfigManager::shopCnf) std::ranges::stable_sort(list, {}, &Shop::Weight);
}

void IndexAtlas() {
    for (const TujianShow* tier : ConfigManager::GetConfigList<TujianShow>()) {
        for (const std::string& monster : tier->MonName) {
            const Cell cell(monster);
            // "3001#5" in a tier's MonName makes monster 3001 worth 5 points for that tier's
            // stage. A monster listed in two tiers keeps the later one.
            ConfigManager::mapTuJianDic[cell.Int(0)] = {.point = cell.Int(1), .showCnf = tier};
        }
        // Tiers are appended in table order and not sorted here, so "lowest first" holds only if
        // the design sheet lists them that way. The achievement ladders in Init depend on their
        // sheet likewise.
        ConfigManager::mapCnfListDic[tier->Sign].push_back(tier);
    }
}

}  // namespace

ConfigManager& ConfigManager::GetInstance() {
    static ConfigManager instance;
    static bool init = false;
    // The tables are compiled in, so what stops their build stops it in every run: it is kept for every later call.
    static std::exception_ptr fault;
    // Tested before `init`, which stays true after a failed build: without this, later calls would
    // return normally with the lookups half filled.
    if (fault) std::rethrow_exception(fault);
    // Set before building, so that a lookup made on the way does not start a second build.
    if (!std::exchange(init, true)) {
        const int64_t start = UtilsExtend::CurTimeOfMills();
        try {
            Init();
        } catch (const std::exception& error) {
            engine::log::Error("The game's tables cannot be built, a fault of the program: {}", error.what());
            fault = std::current_exception();
            throw;
        }
        Log::Error("load config");
        engine::log::Error("{}", UtilsExtend::CurTimeOfMills() - start);
    }
    return instance;
}

void ConfigManager::Init() {
    // Drop tables name their items, so the names come first.
    IndexByName(itemNameMap);
    ReadDropTables();
    IndexByName(monsterMap);
    IndexByName(skillNameMap);
    GroupShopOffers();
    IndexByName(menPaiMap);
    FillDraw(lianGongExp, &Practicevalue::Weight);
    for (const Build* row : GetConfigList<Build>()) AddBuildLevel(buildTypeMap, *row);
    IndexAtlas();
    for (const Success* row : GetConfigList<Success>()) {
        achievenmentGroup[AchievementKey(row->Group, row->Type)].push_back(row);
    }
    FillDraw(equipSuperRate, &EquipSuper::Odds);

    // Throws std::out_of_range if the table is empty, so GetInstance reports a failed build
    // instead of leaving globalCnf null for its users.
    globalCnf = GetConfigList<Global>().at(0);
    for (const std::string& star : globalCnf->weight) {
        const Cell cell(star);
        // "5#100" enters 5 stars with weight 100; a missing or unreadable weight counts as 0.
        starRate.SetVal(cell.Int(0), cell.Int(1));
    }
    starRate.Sort();
}

void ConfigManager::AddBuildLevel(BuildLevels& levels, const Build& row) {
    // The type's inner map comes into being with its first row. For a level already there
    // try_emplace changes nothing and reports false; thrown during Init, the error ends the whole
    // build.
    if (!levels[row.Type].try_emplace(row.Levels, &row).second) {
        throw std::logic_error(fmt::format("Building {} has a row of level {} already", row.Type, row.Levels));
    }
}

const RowMap* ConfigManager::RowsOf(std::string_view table) {
    return ConfigData::classDataMap().Find(table);
}

const MenPai* ConfigManager::GetMenPaiByName(std::string_view name) {
    return UtilsExtend::GetValue(menPaiMap, name);
}

const Skill* ConfigManager::GetSkillByName(std::string_view name) {
    return UtilsExtend::GetValue(skillNameMap, name);
}

const Monster* ConfigManager::GetMonsterByName(std::string_view name) {
    return UtilsExtend::GetValue(monsterMap, name);
}

const Item* ConfigManager::GetItemByName(std::string_view name) {
    return UtilsExtend::GetValue(itemNameMap, name);
}

// Run it after GetInstance: it does not fill the lookups itself, and with monsterMap still empty
// it would log every name of every stage.
void ConfigManager::check() {
    for (const GameMap* stage : GetConfigList<GameMap>()) {
        for (const std::string& name : {stage->NormalMon, stage->EliteMon, stage->Boss}) {
            if (!GetMonsterByName(name)) engine::log::Error("怪物配置不存在 {}", name);
        }
    }
}

std::string ConfigManager::AchievementKey(int32_t group, std::string_view type) {
    return type.empty() ? std::to_string(group) : fmt::format("{}-{}", group, type);
}

}  // namespace PlanTable
