#pragma once

#include <functional>
#include <string_view>

// The messages and dialogs of the pages, shown through the view that the shell connects to the player's rules.
// Without one nothing is shown.
namespace Pages::Tips {

/// A red floating message.
void Fly(std::string_view text);
/// A dialog with one confirm button.
void Alert(std::string_view text);
/// A dialog with yes and no; either may be empty.
void Confirm(std::string_view text, std::function<void()> yes, std::function<void()> no = {});

}  // namespace Pages::Tips
