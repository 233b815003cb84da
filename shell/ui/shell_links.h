#pragma once

#include "core/player/player_links.h"
#include "net/host.h"

// The shell's side of what the service client and the player store show: dialogs, floating messages and the top bar.
// The UI manager connects them while it lives.

/// The service client's waiting masks and messages, as dialogs.
class ShellScreen final : public net::Screen {
public:
    std::function<void()> Loading(const std::string& text, float seconds) override;
    void Fly(const std::string& text) override;
    void Alert(const std::string& text, std::function<void()> closed) override;
    /// The UI manager: calls in flight end with the game scene.
    engine::Owner CallOwner() override;
};

/// The player store's top bar and dialogs.
class ShellView final : public Player::View {
public:
    /// Offers the store page of the build.
    ShellView();
    /// Offers `giftAddress`, an http or https address; none when it is empty.
    explicit ShellView(std::string giftAddress) : giftAddress_(std::move(giftAddress)) {}

    void ShowTopBar() override;
    void ShowLevelBar() override;
    void ShowBattleCount(int64_t battleCnt) override;
    void FlyItems(int32_t itemId, int64_t count) override;
    void Fly(std::string_view text) override;
    void Alert(std::string_view text, std::function<void()> closed) override;
    void Confirm(std::string_view text, std::function<void()> yes, std::function<void()> no) override;
    void ShowItems(const std::vector<std::shared_ptr<Data::GameItem>>& items, std::string_view title) override;
    /// Opens the store page in the browser, when there is one.
    void OpenGiftAddress() override;
    void LevelUpEffect(engine::Vec2 position) override;
    void BindButton(engine::Node& button, std::function<void()> action) override;

private:
    std::string giftAddress_;
};
