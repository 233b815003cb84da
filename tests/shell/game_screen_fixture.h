#pragma once

#include <map>
#include <string>

#include "core/player/player_links.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/ui/ui_manager.h"
#include "shell/update/hu_resources.h"
#include "tests/support/engine_test.h"

namespace support {

/// Keeps the save in memory and counts the writes.
class CountingStorage final : public Player::Storage {
public:
    std::optional<std::string> Get(std::string_view key) const override {
        const auto found = values.find(std::string(key));
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    bool Set(std::string_view key, std::string_view value) override {
        ++writes;
        values[std::string(key)] = value;
        return true;
    }
    void WaitForDisk() override { writesWaitedFor = writes; }

    int writes = 0;
    /// The writes made when the disk was last waited for.
    int writesWaitedFor = 0;
    std::map<std::string, std::string> values;
};

/// The game scene with the built content: a UI manager on its root, made when a test asks for it.
class GameScreen : public EngineTest {
protected:
    /// `server` is the game service's HOST:PORT; by default the build setting, where nothing listens.
    explicit GameScreen(const std::string& server = "") : EngineTest(server) {
        ScriptAdapter::HUResources::AddRangeAssetBundle(OpenBundles());
        Player::PlayerLinks::storage = &storage_;
    }
    ~GameScreen() override { Player::PlayerLinks::storage = nullptr; }

    /// With a character the game starts at once; without one the login waits.
    UIManager& Make(bool character) {
        if (character) DataBase::GetRoleData().RoleName = "令狐冲";
        UIManager& manager = world_.Root().AddChild("game").AddComponent<UIManager>();
        problems_.Take();  // the login page and the pages of others may not exist yet
        return manager;
    }

    /// A tap on the button at `path` below `node`.
    static void Tap(const engine::Node& node, std::string_view path = {}) {
        node.Get<engine::Button>(path).OnPointerClick({});
    }
    static std::string TextAt(const engine::Node& node, std::string_view path) {
        return node.Get<engine::Text>(path).GetText();
    }

    CountingStorage storage_;
};

}  // namespace support
