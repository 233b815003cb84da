#pragma once

#include <functional>

namespace Pages {

/// What the first pages need of the UI manager, which app/ connects.
struct PageLinks {
    /// Starts the game on the live record: the loading screen, the pages and the battle.
    static inline std::function<void()> startGame;
};

}  // namespace Pages
