#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/playthrough/sects.h"

// A new character played on the virtual clock, day after day, until it has cleared the last stage asked for and
// raised every manor building to the level asked for.
namespace playthrough {

struct Options {
    SectChoice sect;
    uint64_t seed = 1;
    /// The stage whose boss ends the fighting part.
    int32_t lastStage = 60;
    /// The level every manor building must reach; 0 asks nothing of the manor.
    int32_t buildingLevel = 20;
    /// A run that is not done by then has stalled.
    int32_t maxDays = 365;
    /// Told of each stage cleared: its id and the game day.
    std::function<void(int32_t stage, double day)> onStage;
    /// Told at the end of each game day, with a line on where the character stands.
    std::function<void(const std::string& line)> onDay;
};

struct Result {
    SectChoice sect;
    /// The game day on which each stage was first cleared, by stage; none for a stage never cleared.
    std::vector<std::optional<double>> stageDays;
    /// The game day on which the last building reached the level asked for.
    std::optional<double> manorDay;
    double days = 0;
    int32_t level = 0;
    int64_t combatPower = 0;
    int64_t offlineKills = 0;
    bool done = false;
    /// The player record as the game saved it last, before the run ended.
    std::string save;
    double wallSeconds = 0;
};

/// Plays it. The configuration must be loaded, and no session may be open: the run opens one on a profile of its own.
Result Play(const Options& options);

}  // namespace playthrough
