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

/// A rewarded advert through the shell's gate: `complete` runs once the game service has confirmed the watch. Without a
/// UI manager PageLinks::getAd plays it, and without that nothing plays.
void GetAd(std::function<void()> complete);

/// Starts the game on the live record: PageLinks::startGame when it is set, else the UI manager's start.
void StartGame();

}  // namespace Pages::Tips
