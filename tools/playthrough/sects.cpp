/*
 * Picks one sect for each kind of attack from the sects table. SectsByKind scans the listed sects
 * once per kind and compares them by the column that AttackShare reads for it.
 */
#include "tools/playthrough/sects.h"

#include <array>

#include "core/config/config_manager.h"

namespace playthrough {
namespace {

/// The creation page lists the sects up to this one; the others are hidden choices.
constexpr int32_t kLastListedSect = 8;

// The columns do not share the kinds' names: Inner reads Spell, and Spell reads Mental.
int32_t AttackShare(const PlanTable::MenPai& sect, SectKind kind) {
    switch (kind) {
        case SectKind::Outer: return sect.Atk;
        case SectKind::Inner: return sect.Spell;
        case SectKind::Spell: return sect.Mental;
    }
    return 0;
}

}  // namespace

const char* KindName(SectKind kind) {
    switch (kind) {
        case SectKind::Outer: return "outer";
        case SectKind::Inner: return "inner";
        case SectKind::Spell: return "spell";
    }
    return "";
}

std::vector<SectChoice> SectsByKind() {
    std::vector<SectChoice> choices;
    for (const SectKind kind : {SectKind::Outer, SectKind::Inner, SectKind::Spell}) {
        const PlanTable::MenPai* best = nullptr;
        for (const auto* sect : PlanTable::ConfigManager::GetConfigList<PlanTable::MenPai>()) {
            if (sect->Id > kLastListedSect) continue;
            // Strictly greater, so a tie keeps the earlier row: of shares 20, 30 and 30, the
            // second wins.
            if (!best || AttackShare(*sect, kind) > AttackShare(*best, kind)) best = sect;
        }
        if (best) choices.push_back({kind, best->Id, best->Name});
    }
    return choices;
}

}  // namespace playthrough
