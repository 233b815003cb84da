#pragma once

#include <functional>
#include <string_view>

#include "core/player/data_base.h"

// The messages and dialogs of the pages: the shell's, while the UI manager runs, else the player's view. With neither
// nothing is shown.
namespace Pages::Tips {

/// A red floating message.
void Fly(std::string_view text);
/// A dialog with one confirm button.
void Alert(std::string_view text);
/// A dialog with yes and no; either may be empty.
void Confirm(std::string_view text, std::function<void()> yes, std::function<void()> no = {});

/// The item list window with one confirm button; `after` runs once it is closed. Without the shell's dialogs the
/// player's view is told and `after` runs at once.
void ShowItems(const ItemList& items, std::string_view title, std::function<void()> after = {});

/// The item pick window: one slot per record; yes with a pick closes it and runs `pick` with the picked record, yes
/// without one asks for a pick first, no closes it and runs `cancel`. Without the shell's dialogs PageLinks::pickItem
/// answers in its place; without that nothing is shown and nothing picked.
void PickItem(const ItemList& items, std::string_view title, std::function<void(const Data::GameItem&)> pick,
              std::function<void()> cancel = {});

/// Starts the game on the live record: PageLinks::startGame when it is set, else the UI manager's start.
void StartGame();

}  // namespace Pages::Tips
