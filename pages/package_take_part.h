#pragma once

#include <cstdint>
#include <functional>

// Dismantling one entry from a page's details, as the bag and the equipment page offer it.
namespace Pages::Package {

/// Refuses a locked or worn entry in red and does nothing for one that has left the bag; otherwise asks, and on yes
/// dismantles the entry as it is then and shows the yield. `after` runs once the yield's window is closed, or at
/// once when the entry yielded nothing.
void AskTakePart(int64_t uid, int32_t itemId, std::function<void()> after);

}  // namespace Pages::Package
