/*
 * Routes the pages' messages to one of two outlets, looked up afresh on every call: the shell's
 * dialogs when a UIManager instance exists, otherwise the player's view or a PageLinks hook. Text
 * arrives as a view and is copied into a string for the shell's dialogs. With neither outlet a
 * call returns quietly, though ShowItems still runs its follow-up.
 */
#include "pages/tips.h"

#include <string>

#include "core/player/player_links.h"
#include "pages/page_links.h"
#include "shell/ui/tips_manager.h"
#include "shell/ui/ui_manager.h"

namespace Pages::Tips {

// In the game the shell's dialogs show them; without a UI manager, as when the rules run alone, the player's view.

void Fly(std::string_view text) {
    if (UIManager::GetInstance()) return ExtentOfTips::Fly(std::string(text));
    if (auto* view = Player::PlayerLinks::view) view->Fly(text);
}

void Alert(std::string_view text) {
    if (UIManager::GetInstance()) {
        ExtentOfTips::Alert(std::string(text));
        return;
    }
    if (auto* view = Player::PlayerLinks::view) view->Alert(text, {});
}

void Confirm(std::string_view text, std::function<void()> yes, std::function<void()> no) {
    if (UIManager::GetInstance()) {
        ExtentOfTips::Confirm(std::string(text), std::move(yes), std::move(no));
        return;
    }
    if (auto* view = Player::PlayerLinks::view) view->Confirm(text, std::move(yes), std::move(no));
}

void ShowItems(const ItemList& items, std::string_view title, std::function<void()> after) {
    if (UIManager::GetInstance()) {
        TipsManager::ItemShowWindows(items, std::string(title), std::move(after));
        return;
    }
    if (auto* view = Player::PlayerLinks::view) view->ShowItems(items, title);
    // The view is given no callback, so the follow-up runs here, even when there is no view; a
    // caller that continues from it would otherwise stop.
    if (after) after();
}

void PickItem(const ItemList& items, std::string_view title, std::function<void(const Data::GameItem&)> pick,
              std::function<void()> cancel) {
    if (UIManager::GetInstance()) {
        TipsManager::ItemShowFunctionWin(items, std::string(title), std::move(pick), std::move(cancel));
        return;
    }
    // The hook receives the pick alone; `cancel` goes only to the shell's window.
    if (PageLinks::pickItem) PageLinks::pickItem(items, title, std::move(pick));
}

void Offer(const ItemList& items, std::string_view title, std::function<void()> yes, std::function<void()> no) {
    if (UIManager::GetInstance()) {
        TipsManager::ItemShowWindows(items, std::string(title), std::move(yes), std::move(no));
        return;
    }
    // The view's question carries the title, not the items.
    if (auto* view = Player::PlayerLinks::view) view->Confirm(title, std::move(yes), std::move(no));
}

void GetAd(std::function<void()> complete) {
    if (UIManager* manager = UIManager::GetInstance()) return manager->GetAd(std::move(complete), {});
    if (PageLinks::getAd) PageLinks::getAd(std::move(complete));
}

void StartGame() {
    // The order is the reverse of the functions above: a hook that is set wins even while the UI
    // manager runs.
    if (PageLinks::startGame) return PageLinks::startGame();
    if (UIManager* manager = UIManager::GetInstance()) manager->StartGame();
}

}  // namespace Pages::Tips
