#pragma once

#include <functional>
#include <string_view>

#include "core/player/data_base.h"

namespace Pages {

/// What the first pages need of the UI manager, for running them without one.
struct PageLinks {
    /// In place of the UI manager's start of the game.
    static inline std::function<void()> startGame;
    /// In place of the shell's item pick window: gets the records and the title, and may call the third argument
    /// with the record picked.
    static inline std::function<void(const ItemList&, std::string_view, std::function<void(const Data::GameItem&)>)>
        pickItem;
};

}  // namespace Pages
