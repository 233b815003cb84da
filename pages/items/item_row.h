#pragma once

#include <cstdint>

#include "core/config/config_manager.h"

namespace Pages {

/// The catalogue row of an item; null for an id that the tables lack, as in a save from a later version.
inline const PlanTable::Item* ItemRow(int32_t id) {
    return PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(id);
}

}  // namespace Pages
