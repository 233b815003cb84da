#pragma once

#include "core/config/rows.h"
#include "core/config/table_map.h"

namespace PlanTable {

template <typename Row>
class Table;

/// The design tables, which are compiled into the game. The rest of the game reads them through ConfigManager.
class ConfigData {
public:
    /// The first call builds all tables.
    static const ConfigData& GetInstance();

    /// The table map, built on first use and never changed afterwards.
    static const TableMap& classDataMap() { return GetInstance().tables_; }

    /// Builds a set of tables of its own. The game shares the one of GetInstance.
    ConfigData();

private:
    // One builder for each table, in a source of its own.
    static Table<PlanTable::MenPai> MenPai();
    static Table<PlanTable::Global> Global();
    static Table<PlanTable::SkillUpNeed> SkillUpNeed();
    static Table<PlanTable::Skill> Skill();
    static Table<PlanTable::Buff> Buff();
    static Table<PlanTable::GameMap> GameMap();
    static Table<PlanTable::LevelHP> LevelHP();
    static Table<PlanTable::Monster> Monster();
    static Table<PlanTable::Item> Item();

    static Table<PlanTable::WeaponUpNeed> WeaponUpNeed();
    static Table<PlanTable::EquipSuper> EquipSuper();
    static Table<PlanTable::EquipShow> EquipShow();
    static Table<PlanTable::Lottery> Lottery();
    static Table<PlanTable::Synthesis> Synthesis();
    static Table<PlanTable::SynthesisLevel> SynthesisLevel();
    static Table<PlanTable::Escort> Escort();
    static Table<PlanTable::Success> Success();
    static Table<PlanTable::Shop> Shop();
    static Table<PlanTable::Build> Build();
    static Table<PlanTable::Create> Create();
    static Table<PlanTable::Servant> Servant();
    static Table<PlanTable::ServantLv> ServantLv();
    static Table<PlanTable::Sign> Sign();
    static Table<PlanTable::Sevenday> Sevenday();

    static Table<PlanTable::LianGong> LianGong();
    static Table<PlanTable::Practice> Practice();
    static Table<PlanTable::Practicevalue> Practicevalue();
    static Table<PlanTable::Pulse> Pulse();
    static Table<PlanTable::TujianShow> TujianShow();

    TableMap tables_;
};

}  // namespace PlanTable
