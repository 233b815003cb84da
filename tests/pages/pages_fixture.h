#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/config/config_manager.h"
#include "core/player/player_links.h"
#include "core/player/service_links.h"
#include "engine/input/raycast.h"
#include "service/server.h"
#include "shell/update/hu_resources.h"
#include "tests/support/engine_test.h"

namespace support {

/// The item cells of a list of records, in order: "item id#count".
inline std::vector<std::string> Cells(const std::vector<std::shared_ptr<Data::GameItem>>& items) {
    std::vector<std::string> cells;
    cells.reserve(items.size());
    for (const auto& item : items) cells.push_back(std::to_string(item->ItemId) + "#" + std::to_string(item->Count));
    return cells;
}

/// Stands in for the shell's dialogs and notes down what the pages show. A confirmation waits for `yes`.
class RecordingView final : public Player::View {
public:
    void ShowTopBar() override {}
    void ShowLevelBar() override {}
    void ShowBattleCount(int64_t /*battleCnt*/) override {}
    void FlyItems(int32_t itemId, int64_t count) override {
        flown.push_back(std::to_string(itemId) + "#" + std::to_string(count));
    }
    void Fly(std::string_view text) override { shown.push_back("fly " + std::string(text)); }
    void Alert(std::string_view text, std::function<void()> closed) override {
        shown.push_back("alert " + std::string(text));
        if (closed) closed();
    }
    void Confirm(std::string_view text, std::function<void()> yes, std::function<void()> no) override {
        shown.push_back("confirm " + std::string(text));
        this->yes = std::move(yes);
        this->no = std::move(no);
    }
    void ShowItems(const std::vector<std::shared_ptr<Data::GameItem>>& items, std::string_view title) override {
        windows.emplace_back(title, items);
    }
    void OpenGiftAddress() override {}
    void LevelUpEffect(engine::Vec2 /*position*/) override {}
    void BindButton(engine::Node& /*button*/, std::function<void()> /*action*/) override {}

    std::vector<std::string> Take() { return std::exchange(shown, {}); }

    std::vector<std::string> shown;
    std::vector<std::string> flown;
    /// The item windows: title and records.
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<Data::GameItem>>>> windows;
    std::function<void()> yes;
    std::function<void()> no;
};

/// A running local service, made before the engine so that the engine can be pointed at it.
struct LocalService {
    engine::TemporaryFolder folder;
    service::Server server{{.data = folder.Path() / "data", .content = folder.Path() / "content"}};
};

/// The engine on the built content, the real local service, the save in the preferences and the dialogs noted down.
class PagesTest : public LocalService, public EngineTest {
protected:
    PagesTest() : EngineTest(server.Address()) {
        for (const auto& bundle : OpenBundles()) ScriptAdapter::HUResources::AddAssetBundle(bundle);
        Player::PlayerLinks::view = &view_;
        Player::PlayerLinks::storage = &storage_;
        // The tables log their build time as an error.
        PlanTable::ConfigManager::GetInstance();
        problems_.Take();
    }
    ~PagesTest() override {
        Player::PlayerLinks::view = nullptr;
        Player::PlayerLinks::storage = nullptr;
        ScriptAdapter::HUResources::RemoveAllAssetBundle(true);
    }

    /// A tap as a finger gives it, on a node that the player can reach.
    void TapOn(const engine::Node& node) {
        ASSERT_EQ(engine::input::CheckReach(node), engine::input::Reach::Reachable) << node.Path();
        engine::input::Tap(node);
        // A tapped button punches for a moment before it acts.
        Step(6);
    }
    /// Plays on until the page has shown something.
    std::vector<std::string> Shown(double limit = 10) {
        EXPECT_TRUE(PlayUntil([&] { return !view_.shown.empty(); }, limit));
        return view_.Take();
    }

    RecordingView view_;
    Player::PreferenceStorage storage_;
};

}  // namespace support
