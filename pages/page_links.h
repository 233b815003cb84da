#pragma once

#include <functional>

namespace Pages {

/// What the first pages need of the UI manager, for running them without one.
struct PageLinks {
    /// In place of the UI manager's start of the game.
    static inline std::function<void()> startGame;
    /// In place of the UI manager's rewarded advert: gets what to run once it is confirmed.
    static inline std::function<void(std::function<void()>)> getAd;
};

}  // namespace Pages
