#pragma once

#include <cstdint>
#include <tuple>

namespace Data {

/// The attributes of a character, a monster, a buff or one part of a total. The tables name the first thirty by their
/// position, from 1. A `RateUp` is the per cent of its base that is added.
struct Attribute {
    int64_t Hp = 0;
    int64_t Mp = 0;         ///< Inner energy.
    int64_t HpRecover = 0;  ///< A second.
    int64_t MpRecover = 0;  ///< A second.
    int64_t HpRateUp = 0;
    int64_t MpRateUp = 0;
    int64_t Atk = 0;      ///< Outer attack.
    int64_t Def = 0;      ///< Outer defence.
    int64_t NeiGong = 0;  ///< Inner attack.
    int64_t NDef = 0;     ///< Inner defence.
    int64_t Magic = 0;    ///< Spell attack.
    int64_t MDef = 0;     ///< Spell defence.
    int64_t AtkRateUp = 0;
    int64_t DefRateUp = 0;
    int64_t NeiGongRateUp = 0;
    int64_t NDefRateUp = 0;
    int64_t MagicRateUp = 0;
    int64_t MDefRateUp = 0;
    int64_t AtkSpeedRateUp = 0;
    int64_t MoveSpeedRateUp = 0;
    int64_t Dodge = 0;          ///< Chance, per cent.
    int64_t CriticalRate = 0;   ///< Chance, per cent.
    int64_t CriticalDmg = 0;    ///< Per cent more damage on a critical hit.
    int64_t DmgTotalUp = 0;     ///< Per cent more damage dealt.
    int64_t HpPercentSec = 0;   ///< Tenths of a per cent of full health regained a second.
    int64_t DmgTotalDown = 0;   ///< Per cent less damage taken.
    int64_t SuckBloodVal = 0;   ///< Health stolen with each hit.
    int64_t SuckBloodRate = 0;  ///< Tenths of a per cent of the damage stolen as health.
    int64_t DmgSuckRate = 0;    ///< Per cent of the final damage absorbed.
    int64_t ExpRateUp = 0;
    int64_t AtkSpeedVal = 0;   ///< The attack interval; 1500 without any increase.
    int64_t MoveSpeedVal = 0;  ///< 300 without any increase.

    auto Fields() {
        return std::tie(Hp, Mp, HpRecover, MpRecover, HpRateUp, MpRateUp, Atk, Def, NeiGong, NDef, Magic, MDef,
                        AtkRateUp, DefRateUp, NeiGongRateUp, NDefRateUp, MagicRateUp, MDefRateUp, AtkSpeedRateUp,
                        MoveSpeedRateUp, Dodge, CriticalRate, CriticalDmg, DmgTotalUp, HpPercentSec, DmgTotalDown,
                        SuckBloodVal, SuckBloodRate, DmgSuckRate, ExpRateUp, AtkSpeedVal, MoveSpeedVal);
    }
};

}  // namespace Data
