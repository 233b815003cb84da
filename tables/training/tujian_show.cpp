#include <array>

#include "tables/table.h"

namespace PlanTable {
namespace {

constexpr int32_t kStages = 60;
constexpr int32_t kTiers = 10;

constexpr int32_t kHpRecover = 3;
constexpr int32_t kMpRecover = 4;
constexpr int32_t kSuckBloodVal = 27;

constexpr std::array<int32_t, kTiers> kFirstThresholds = {5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};

/// The per-cent attribute that a stage raises. Only the first stage raises a different one with each tier.
constexpr int32_t kBonusCycle[] = {5, 6, 13, 15, 17, 14, 16, 18, 23, 24};
constexpr int32_t kFirstStageBonuses[kTiers] = {13, 14, 15, 16, 17, 18, 5, 6, 23, 24};

/// As in the stage table, trailing blanks included.
constexpr const char* kStageNames[kStages] = {
    "练功谷",   "练功山",   "赤霞庄",   "荷塘村",   "金刚库",   "鸣玉坊", "普光寺\u3000", "菩提院\u3000", "冠盖居",
    "翡翠池",   "牛家村",   "试剑亭",   "狮子林",   "恶猪庄",   "豺狼谷", "双义庄",       "碧螺山",       "延平门",
    "黑龙潭",   "雅叙园",   "天香塘",   "烂柯山",   "秋枫寨",   "无量山", "水乐洞",       "灵应寺",       "天龙寺",
    "十宝斋",   "绣玉谷",   "铸剑谷",   "锦屏山",   "水仙庄",   "回雁楼", "剑湖宫",       "慈宁宫",       "重阳宫",
    "长乐里",   "绿竹巷",   "光明顶",   "燕子坞",   "冰火岛",   "星宿海", "灵蛇岛",       "玄真观",       "万劫谷",
    "悬空寺",   "峨眉山",   "思过崖",   "玉虚观",   "风陵渡",   "盘龙谷", "绝情谷",       "枯草岭",       "曼陀山庄",
    "天龙古刹", "小天龙洞", "归云山庄", "落日马场", "慕容山庄", "黑木崖",
};

}  // namespace

Table<TujianShow> ConfigData::TujianShow() {
    using Row = PlanTable::TujianShow;
    Table<Row> table(kStages * kTiers);
    std::array thresholds = kFirstThresholds;
    for (int32_t stage = 1; stage <= kStages; ++stage) {
        const int32_t recovery = (stage + 5) / 6;
        for (int32_t tier = 0; tier < kTiers; ++tier) {
            Row& row = table.Add((stage - 1) * kTiers + tier + 1);
            row.ShowName = kStageNames[stage - 1];
            row.MonName = {Entry(stage, 1), Entry(kStages + stage, 20), Entry(2 * kStages + stage, 100)};
            row.AtlasIntegral = thresholds[tier];
            row.Sign = stage;
            const int32_t bonus =
                stage == 1 ? kFirstStageBonuses[tier] : kBonusCycle[(stage - 1) % std::size(kBonusCycle)];
            row.RewardAttribute = {Entry(bonus, 1), Entry(kSuckBloodVal, stage + 2), Entry(kHpRecover, recovery),
                                   Entry(kMpRecover, recovery)};
        }
        // Every pair of stages asks a fifth more than the pair before it, rounded down at each step.
        if (stage % 2 == 0) {
            for (int32_t& threshold : thresholds) threshold = threshold * 6 / 5;
        }
    }
    return table;
}

}  // namespace PlanTable
