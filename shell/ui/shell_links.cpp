/*
 * Passes what the service client and the player store want shown on to the tips and the top bar,
 * keeping no dialog state of its own. The top bar is looked up at each call, and a request made
 * while there is none is dropped, so the store need not know whether the bar exists.
 */
#include "shell/ui/shell_links.h"

#include "build_settings.h"
#include "engine/platform/app.h"

#include "shell/ui/screen_helpers.h"
#include "shell/ui/tips_manager.h"
#include "shell/ui/top_ui.h"
#include "shell/ui/ui_manager.h"

std::function<void()> ShellScreen::Loading(const std::string& text, float seconds) {
    // The show's own handle: ending it after the mask closed by itself leaves the node's next window alone.
    const TipsNode::Showing show = TipsManager::Loading(text, seconds);
    // The returned function carries its own copy of the handle, so the caller may keep it for as
    // long as the request takes.
    return [show] { show.EndMask(); };
}

void ShellScreen::Fly(const std::string& text) {
    ExtentOfTips::Fly(text);
}

void ShellScreen::Alert(const std::string& text, std::function<void()> closed) {
    ExtentOfTips::Alert(text, std::move(closed));
}

engine::Owner ShellScreen::CallOwner() {
    return UIManager::GetInstance();
}

ShellView::ShellView() : giftAddress_(build_settings::kStorePage) {}

void ShellView::OpenGiftAddress() {
    if (!giftAddress_.empty()) engine::app::OpenAddress(giftAddress_);
}

void ShellView::ShowTopBar() {
    if (TopUI::instance) TopUI::instance->Show();
}

void ShellView::ShowLevelBar() {
    if (TopUI::instance) TopUI::instance->LevelShow();
}

void ShellView::ShowBattleCount(int64_t /*battleCnt*/) {
    // The bar is told only to flash; the count itself is not passed on.
    if (TopUI::instance) TopUI::instance->FlashBattleCount();
}

void ShellView::LevelUpEffect(engine::Vec2 position) {
    if (TopUI::instance) TopUI::instance->LevelUpEffect(position);
}

void ShellView::BindButton(engine::Node& button, std::function<void()> action) {
    // Without an action the whole button component goes. Extend::Btn would instead leave it in
    // place, disabled and with its old listeners.
    if (!action) return Utils::ButtonUnset(button);
    Extend::Btn(button, std::move(action));
}

void ShellView::FlyItems(int32_t itemId, int64_t count) {
    if (TopUI::instance) TopUI::instance->GoodsAnimation(itemId, count);
}

void ShellView::Fly(std::string_view text) {
    // The copy is spelled out because a string_view does not turn into a std::string by itself.
    ExtentOfTips::Fly(std::string(text));
}

void ShellView::Alert(std::string_view text, std::function<void()> closed) {
    ExtentOfTips::Alert(std::string(text), std::move(closed));
}

void ShellView::Confirm(std::string_view text, std::function<void()> yes, std::function<void()> no) {
    ExtentOfTips::Confirm(std::string(text), std::move(yes), std::move(no));
}

void ShellView::ShowItems(const std::vector<std::shared_ptr<Data::GameItem>>& items, std::string_view title) {
    TipsManager::ItemShowWindows(items, std::string(title));
}
