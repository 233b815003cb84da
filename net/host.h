#pragma once

#include <functional>
#include <string>

#include "engine/base/handle.h"

/// What the network clients need of the layers above them, which implement it. Main thread only.
namespace net {

/// Shows the player how a call is going. This base shows nothing, and serves while no screen is connected.
class Screen {
public:
    virtual ~Screen() = default;

    /// Opens a waiting mask that closes itself after `seconds`. The result ends it earlier; calling it after the mask
    /// has closed must not touch whatever the dialog is used for by then.
    virtual std::function<void()> Loading(const std::string& /*text*/, float /*seconds*/) {
        return [] {};
    }
    /// A red floating message.
    virtual void Fly(const std::string& /*text*/) {}
    /// A dialog with one button. `closed`, which may be empty, runs once the player has closed it.
    virtual void Alert(const std::string& /*text*/, std::function<void()> /*closed*/) {}
    /// Calls in flight are dropped when this ends.
    virtual engine::Owner CallOwner() { return {}; }
};

class PlayerStore {
public:
    virtual ~PlayerStore() = default;

    /// On the service's order: replaces the save by a nameless character of the first sect, uploads it, and quits.
    virtual void ResetSaveAndQuit() {}
};

/// Neither is owned. Pass null before it is destroyed.
void SetScreen(Screen* screen);
void SetPlayerStore(PlayerStore* store);

Screen& TheScreen();
PlayerStore& ThePlayerStore();

}  // namespace net
