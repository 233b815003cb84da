#include "pages/tips.h"

#include "core/player/player_links.h"

namespace Pages::Tips {

void Fly(std::string_view text) {
    if (auto* view = Player::PlayerLinks::view) view->Fly(text);
}

void Alert(std::string_view text) {
    if (auto* view = Player::PlayerLinks::view) view->Alert(text);
}

void Confirm(std::string_view text, std::function<void()> yes, std::function<void()> no) {
    if (auto* view = Player::PlayerLinks::view) view->Confirm(text, std::move(yes), std::move(no));
}

}  // namespace Pages::Tips
