/*
 * Gathers the rows of every table builder into one map. The first call of GetInstance runs the
 * constructor, which calls the builders in turn; later calls return the same object.
 */
#include "tables/config_data.h"

#include "tables/table.h"

namespace PlanTable {

const ConfigData& ConfigData::GetInstance() {
    static const ConfigData instance;
    return instance;
}

ConfigData::ConfigData() {
    // The row type is deduced from the builder's result and supplies the table's name, so a name
    // cannot be paired with another table's rows. A new builder needs its own line below to get
    // into the map.
    const auto add = [this]<typename Row>(Table<Row> table) {
        AddTable(tables_, Row::kTableName, std::move(table).TakeRows());
    };
    add(MenPai());
    add(Sign());
    add(Sevenday());
    add(Global());
    add(Shop());
    add(GameMap());
    add(LianGong());
    add(SkillUpNeed());
    add(Escort());
    add(Lottery());
    add(WeaponUpNeed());
    add(Synthesis());
    add(Skill());
    add(EquipSuper());
    add(SynthesisLevel());
    add(Build());
    add(EquipShow());
    add(Buff());
    add(Success());
    add(LevelHP());
    add(Practice());
    add(Monster());
    add(ServantLv());
    add(Item());
    add(Create());
    add(Servant());
    add(Practicevalue());
    add(Pulse());
    add(TujianShow());
}

}  // namespace PlanTable
