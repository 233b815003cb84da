#include "shell/ui/ui_manager.h"

namespace {

// The battle lives below the shell and cannot name the registry, so the shell enters its page for it: the game's
// start makes it from "battle/battlePage" under the main pages, keeps it shown and starts the battle on it.
const UIManager::Page kBattlePage(UIManager::UIType::BattlePage);

}  // namespace
