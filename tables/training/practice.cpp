/*
 * Builds the rows of levels 1 to 99 by crossing level curves with a list of fifteen exercises. For
 * each level, the base values are scaled by an exercise's percentages and appended, as cells of
 * attribute id and amount, to the column which that exercise points at.
 */
#include "tables/slope.h"
#include "tables/table.h"

namespace PlanTable {
namespace {

using Row = Practice;

constexpr int32_t kTopLevel = 99;
// Attributes 1 and 2 take their amounts from Base; every other id shares the curve of
// kOtherAttributes.
constexpr int32_t kHp = 1;
constexpr int32_t kMp = 2;

// The values of one level before scaling. The percentages of an exercise apply to health and
// energy, while `exp` goes into the row as it is.
struct Base {
    int32_t exp;
    int32_t health;
    int32_t energy;
};

constexpr Base kFirstLevels[] = {
    {2, 50, 6},      {5, 70, 6},      {10, 90, 8},     {15, 110, 10},   {20, 130, 12},   {30, 150, 14},
    {60, 180, 18},   {100, 210, 20},  {200, 250, 24},  {500, 300, 30},  {1000, 360, 36}, {2000, 430, 42},
    {2500, 510, 50}, {2550, 610, 60}, {2600, 730, 72}, {2650, 870, 86},
};

// Expects a level of at least 1. The list covers 16 levels, and from there the values rise in a
// straight line: level 17 is one beyond and gives {2700, 1010, 100}.
Base BaseAt(int32_t level) {
    const int32_t beyond = level - static_cast<int32_t>(std::size(kFirstLevels));
    if (beyond <= 0) return kFirstLevels[level - 1];
    return {2650 + 50 * beyond, 870 + 140 * beyond, 86 + 14 * beyond};
}

/// The base value of everything but health and energy.
constexpr Slope kOtherAttributes[] = {{1, 3, 0},       {2, 1, 1},       {12, 12, 2},   {19, 27, 3},
                                      {26, 50, 5},     {35, 100, 10},   {48, 240, 20}, {57, 450, 50},
                                      {79, 1600, 100}, {90, 2800, 200}, {99, 5000, 0}};

/// What an exercise grants, in per cent of the base values.
struct Exercise {
    TextList Row::*column;
    // The order here is the order of the cells. The list does not own its elements: their array
    // lives as long as kExercises, and copying an Exercise does not extend that.
    std::initializer_list<int32_t> attributes;
    int32_t health_percent;
    int32_t energy_percent;
    int32_t other_percent;
};

// Exercises without attributes 1 and 2 have 0 for health and energy, which is then not read.
const Exercise kExercises[] = {
    {&Row::Attribute1, {1, 2, 7}, 100, 100, 100},     {&Row::Attribute2, {1, 2, 7}, 100, 100, 100},
    {&Row::Attribute3, {1, 2, 8, 10}, 100, 100, 100}, {&Row::Attribute4, {1, 2, 9, 12}, 100, 100, 100},
    {&Row::Attribute5, {3, 4, 11}, 0, 0, 100},        {&Row::Attribute6, {1, 2, 9}, 150, 100, 200},
    {&Row::Attribute7, {1, 2, 9}, 150, 100, 200},     {&Row::Attribute8, {1, 2, 11, 12}, 150, 100, 200},
    {&Row::Attribute9, {1, 2, 7, 10}, 150, 50, 200},  {&Row::Attribute10, {3, 4, 8}, 0, 0, 200},
    {&Row::Attribute11, {1, 2, 11}, 200, 150, 200},   {&Row::Attribute12, {1, 2, 11}, 200, 150, 200},
    {&Row::Attribute13, {1, 2, 7, 8}, 200, 150, 200}, {&Row::Attribute14, {1, 2, 9, 10}, 200, 150, 200},
    {&Row::Attribute15, {1, 2, 12}, 200, 150, 200},
};

}  // namespace

Table<Practice> ConfigData::Practice() {
    Table<Row> table(kTopLevel);
    for (int32_t level = 1; level <= kTopLevel; ++level) {
        Row& row = table.Add(level);
        const Base base = BaseAt(level);
        row.Exp = base.exp;
        // At level 17, Attribute9 gets 1010 * 150 / 100 = 1515, 100 * 50 / 100 = 50 and, from the
        // curve value 12 + 2 * 5 = 22, twice 44: "1#1515", "2#50", "7#44", "10#44".
        for (const Exercise& exercise : kExercises) {
            for (const int32_t attribute : exercise.attributes) {
                // Dividing by 100 drops any remainder. The base health and energy are all even, so
                // 50 and 150 per cent of them come out whole; an odd value would lose its half.
                const int32_t hundredths = attribute == kHp ? base.health * exercise.health_percent
                                           : attribute == kMp
                                               ? base.energy * exercise.energy_percent
                                               : ValueAt(kOtherAttributes, level) * exercise.other_percent;
                (row.*exercise.column).push_back(Entry(attribute, hundredths / 100));
            }
        }
    }
    return table;
}

}  // namespace PlanTable
