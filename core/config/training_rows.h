#pragma once

#include "core/config/config_base.h"

namespace PlanTable {

/// A training exercise.
struct LianGong : ConfigBase {
    std::string Group;
    std::string name;
    std::string upNeed;

    TABLE_ROW(LianGong, Group, name, upNeed)
};

/// A training level, with what each of the fifteen exercises grants at it.
struct Practice : ConfigBase {
    int32_t Exp = 0;
    TextList Attribute1;
    TextList Attribute2;
    TextList Attribute3;
    TextList Attribute4;
    TextList Attribute5;
    TextList Attribute6;
    TextList Attribute7;
    TextList Attribute8;
    TextList Attribute9;
    TextList Attribute10;
    TextList Attribute11;
    TextList Attribute12;
    TextList Attribute13;
    TextList Attribute14;
    TextList Attribute15;

    TABLE_ROW(Practice, Exp, Attribute1, Attribute2, Attribute3, Attribute4, Attribute5, Attribute6, Attribute7,
              Attribute8, Attribute9, Attribute10, Attribute11, Attribute12, Attribute13, Attribute14, Attribute15)
};

/// An event that can happen while training.
struct Practicevalue : ConfigBase {
    std::string Describe;
    int32_t Exp = 0;
    int32_t Weight = 0;
    std::string Items;

    TABLE_ROW(Practicevalue, Describe, Exp, Weight, Items)
};

/// A meridian point.
struct Pulse : ConfigBase {
    std::string Name;
    std::string Describe;
    int32_t Group = 0;
    std::string Ranks;
    bool Default = false;
    int32_t Limit = 0;
    int32_t Premise = 0;
    TextList Attribute;
    std::string StrengGroup;
    TextList Special;
    TextList Need;

    TABLE_ROW(Pulse, Name, Describe, Group, Ranks, Default, Limit, Premise, Attribute, StrengGroup, Special, Need)
};

/// One tier of the monster atlas of stage `Sign`.
struct TujianShow : ConfigBase {
    std::string ShowName;
    TextList MonName;
    int32_t AtlasIntegral = 0;
    int32_t Sign = 0;
    TextList RewardAttribute;

    TABLE_ROW(TujianShow, ShowName, MonName, AtlasIntegral, Sign, RewardAttribute)
};

}  // namespace PlanTable
