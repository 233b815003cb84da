#include "net/host.h"

namespace net {
namespace {

Screen* connected_screen = nullptr;
PlayerStore* connected_store = nullptr;

}  // namespace

void SetScreen(Screen* screen) {
    connected_screen = screen;
}

void SetPlayerStore(PlayerStore* store) {
    connected_store = store;
}

Screen& TheScreen() {
    static Screen none;
    return connected_screen ? *connected_screen : none;
}

PlayerStore& ThePlayerStore() {
    static PlayerStore none;
    return connected_store ? *connected_store : none;
}

}  // namespace net
