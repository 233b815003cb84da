#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/handle.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "foundation/tasks/task_helper.h"
#include "shell/ads/ad_gate.h"
#include "shell/ui/shell_links.h"

class RewardAdBridge;

namespace engine {
class AudioSource;
}

/// The root of the game scene. When it wakes it sets up the engine for the game, the scheduler with the back key's
/// exit confirmation and the UI root, then opens the login or starts the game. It is the page registry, the front door
/// to the scheduler's timers and UI sounds, and the gate of rewarded adverts. It saves the record whenever the game
/// loses focus or quits. There is one, on the game scene's root: `<UIManager/>`.
class UIManager final : public engine::Component {
public:
    /// The page ids, the keys of the registry.
    enum class UIType : int32_t {
        TopUI = 0,
        BattlePage = 1,
        MapPage = 2,
        RolePage = 3,
        DongFu = 4,
        ShiMen = 5,
        ExercisePage = 6,
        OptionPage = 7,
        AttributePage = 8,
        SignPage = 9,
        RankPage = 10,
    };

    /// A page takes part in the game by one line in its own source, such as
    /// `const UIManager::Page kPage(UIManager::UIType::MapPage);`: the game's start then makes it from its template,
    /// under its parent, in the fixed order of the pages, and binds its button.
    struct Page {
        explicit Page(UIType type);
    };

    static constexpr const char* kExitText = "江湖需要你，真的要退隐了吗?";
    /// Shown when the game's tables cannot be built; the game ends with it.
    static constexpr const char* kBrokenTablesText = "游戏数据有误，无法开始游戏。本地存档未受影响，请更新游戏后再试";
    static constexpr float kUploadMills = 20 * 60 * 1000;
    static constexpr float kSaveMills = 60 * 1000;
    static constexpr float kOnlineMills = 5 * 1000;
    static constexpr int32_t kOnlineStepSeconds = 5;
    /// Click effects made in advance; more only while that many play at once.
    static constexpr int kClickPool = 5;
    static constexpr int kClickRate = 20;

    /// Restores the player's settings; the settings page sets it. Runs once `bgAudio` exists.
    static inline std::function<void()> restoreSettings;

    /// Null before the manager is made.
    static UIManager* GetInstance() { return instance; }

    /// Adds `obj` under `type`; `fade` hides it at once. A type already registered keeps its first object.
    static void SetUI(engine::Node& obj, UIType type, bool fade);
    static engine::Node* GetUI(UIType tp);
    template <typename T>
    static T* GetUI(UIType tp) {
        engine::Node* page = GetUI(tp);
        return page ? page->GetComponent<T>() : nullptr;
    }
    /// Shows the page unless it is shown already.
    static void OpenPanel(UIType type);
    static void ClosePanel(UIType type);

    /// Forwards to the scheduler: one-shot and repeating timers in milliseconds of real time.
    static TaskHelper::Cell NewTask(float waitMills, std::function<void()> call);
    static TaskHelper::Cell NewRoundTask(float gap, std::function<void(TaskHelper::GameTaskCell&)> call);
    /// A source for a one-shot UI sound; null before the manager is made.
    static engine::AudioSource* GetAudioSource();

    /// Starts the game: once a run, when the record holds a character.
    void StartGame();
    /// Idle click effects, waiting in the order they finished.
    size_t IdleClickEffects() const { return clickQueue_.size(); }
    /// Whether StartGame has finished.
    bool GameStarted() const { return started_; }
    /// A rewarded advert; `complete` runs on the main thread once the game service confirmed it was watched.
    void GetAd(std::function<void()> complete, std::function<void(const std::string&)> error);

    void PlusPlusLoadingCnt() { ++loadingCnt; }
    void CompleteOneLoading();
    void CloseLoading();
    std::function<void()> completLoading;

    /// The back key's confirmation; also what the scheduler runs while the key is held.
    void ConfirmExit();

    engine::Handle<engine::Node> loadingPage;
    engine::Handle<engine::Node> uiGroup;
    engine::Handle<engine::Node> root;
    engine::Handle<engine::Node> btnGroup;
    engine::Handle<engine::AudioSource> bgAudio;

private:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    engine::Routine StartRoutine_();
    void MakePages();
    void StartTimers();
    void StartOnlineTimer();
    void MakeClickPool();
    /// A click effect under the manager's node, whose last frame hides it and queues it again; null without the
    /// template.
    engine::Node* MakeClickEffect();
    void ShowClick(const engine::PointerEvent& event);
    static void QuitAfterUpload();

    static inline UIManager* instance = nullptr;
    static inline TaskHelper* taskHelper = nullptr;

    std::unique_ptr<AdGate> gate_;
    ShellScreen screen_;
    ShellView view_;
    RewardAdBridge* rewardAdBridge = nullptr;
    std::unique_ptr<RewardAdSource> adSource_;
    int32_t loadingCnt = 0;
    int32_t completeCnt = 0;
    /// An exit confirmation is open.
    bool firstClick = false;
    const engine::Node* clickPrefab = nullptr;
    std::vector<engine::SpritePtr> clickSprites_;
    std::deque<engine::Handle<engine::Node>> clickQueue_;
    bool starting_ = false;
    bool started_ = false;
};
