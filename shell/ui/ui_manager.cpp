/*
 * Brings up the game's screens and keeps the registry through which other code finds them. Awake
 * sets up the shared services, the UI root and the click effects, then either shows the login page
 * or goes on to StartGame. StartGame runs a routine that shows the loading page, makes the
 * declared pages, and starts the timers and the battle. Pages are held in uiList by type: SetUI
 * fills it, and GetUI, OpenPanel and ClosePanel work from it. OnDestroy takes back the pointers
 * and the escape action that Awake handed out.
 */
#include "shell/ui/ui_manager.h"

#include <array>
#include <set>

#include "core/battle/battle_manager.h"
#include "core/config/config_manager.h"
#include "core/player/role_data.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/platform/app.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"
#include "engine/tween/graphic_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "foundation/effects/src_animator.h"
#include "foundation/random/random_values.h"
#include "foundation/screen/event_trigger.h"
#include "net/http/service_provider.h"
#include "shell/ads/reward_ad_bridge.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/tips_manager.h"
#include "shell/ui/top_ui.h"
#include "shell/update/hu_resources.h"

namespace {

using UIType = UIManager::UIType;

/// Whether this release carries the template, asked without a warning: the login page and the item details come with
/// the pages, which a release may not hold yet.
bool HasTemplate(std::string_view path) {
    // "item/itemShow" is asked for as "prefab_p/item/itemShow". While "prefab_p" itself is absent
    // the load is not tried.
    const std::string full = "prefab_p/" + std::string(path);
    return ScriptAdapter::HUResources::Contains("prefab_p") && ScriptAdapter::HUResources::Load(full);
}

/// The gate's view of the rewarded-advert component on the manager's node.
class BridgeSource final : public RewardAdSource {
public:
    explicit BridgeSource(RewardAdBridge& bridge) : bridge_(bridge) {}
    void LoadRewardAd(std::function<void()> played, std::function<void(const std::string&)> error) override {
        if (bridge_) bridge_->LoadRewardAd(std::move(played), std::move(error));
    }

private:
    // A handle, because the gate keeps this source while the component belongs to the node and may
    // be destroyed first.
    engine::Handle<RewardAdBridge> bridge_;
};

/// Where a page goes and what opens it.
struct PageSpec {
    UIType type;
    const char* prefab;
    /// Under the UI root rather than among the main pages.
    bool over_main;
    /// The button of the bottom bar that opens a main page; empty for the pages opened elsewhere.
    const char* button;
};

/// The pages in the order they are made.
constexpr std::array<PageSpec, 10> kPages{{
    {UIType::BattlePage, "battle/battlePage", false, "battleBtn"},
    {UIType::MapPage, "mapPage/mapPage", false, "mapBtn"},
    {UIType::RolePage, "rolePage/rolePage", false, "roleBtn"},
    {UIType::ExercisePage, "strengthBody/exercisePage", false, "strengthBtn"},
    {UIType::DongFu, "dongFuPage/dongFuPage", false, "hoseBtn"},
    {UIType::ShiMen, "shiMenPage/shiMenPage", false, "menPaiBtn"},
    {UIType::OptionPage, "secondPage/option/settingPage", true, ""},
    {UIType::AttributePage, "secondPage/attribute/roleAttributePage", true, ""},
    {UIType::SignPage, "secondPage/sign/signPage", true, ""},
    {UIType::RankPage, "secondPage/rank/rankList", true, ""},
}};

// Also the name of the bare node that Awake adds when the template does not load.
constexpr const char* kRootTemplate = "root";
constexpr const char* kLoginTemplate = "LoginPage/LoginPage";
constexpr const char* kItemShowTemplate = "item/itemShow";
constexpr const char* kOptionButton = "topUI/optionPageBtn";
constexpr const char* kClickTemplate = "click";
constexpr const char* kClickAtlas = "effect_p/clickEffect";
/// The many short tweens of the screens fit in this room, so the runner does not grow as the game plays.
constexpr int kTweenRoom = 1200;
constexpr int kSequenceRoom = 100;
constexpr float kLoadingBarSeconds = 0.2F;
constexpr float kLoadingFadeSeconds = 1;
/// The loading bar's share counts five loads more than were announced.
constexpr float kLoadingReserve = 5;

// A local static is built on first use, so a Page constructed during the static initialisation of
// another source file finds the set ready.
std::set<UIType>& DeclaredPages() {
    static std::set<UIType> declared;
    return declared;
}

/// The page registry: one object per type for the run.
std::map<UIType, engine::Handle<engine::Node>> uiList;

}  // namespace

// Declaring a type is what makes MakePages build it; a row of kPages whose type nobody has
// declared is passed over.
UIManager::Page::Page(UIType type) {
    DeclaredPages().insert(type);
}

// The first live object of a type keeps the place: a second one is logged and refused, and is not
// hidden either. An entry whose object has been destroyed may be filled again, so a page can be
// remade under the same type.
void UIManager::SetUI(engine::Node& obj, UIType type, bool fade) {
    const auto [at, added] = uiList.try_emplace(type, obj);
    if (!added && at->second) {
        engine::log::Error("A page is already registered as {}", static_cast<int32_t>(type));
        return;
    }
    at->second = obj;
    if (fade) obj.SetActive(false);
}

// Null both for a type that was never registered and for a page that has since been destroyed, so
// callers need only one test.
engine::Node* UIManager::GetUI(UIType tp) {
    const auto found = uiList.find(tp);
    return found == uiList.end() ? nullptr : found->second.Get();
}

void UIManager::OpenPanel(UIType type) {
    engine::Node* page = GetUI(type);
    if (!page) return engine::log::Error("ui not found {}", static_cast<int32_t>(type));
    // A page already in sight is left alone. One that is active itself but under a hidden parent
    // still gets the call, though that alone does not bring it into sight.
    if (!page->ActiveInHierarchy()) page->SetActive(true);
}

void UIManager::ClosePanel(UIType type) {
    engine::Node* page = GetUI(type);
    if (!page) return engine::log::Error("ui not found {}", static_cast<int32_t>(type));
    page->SetActive(false);
}

TaskHelper::Cell UIManager::NewTask(float waitMills, std::function<void()> call) {
    return TaskHelper::NewTask(waitMills, std::move(call));
}

TaskHelper::Cell UIManager::NewRoundTask(float gap, std::function<void(TaskHelper::GameTaskCell&)> call) {
    return TaskHelper::NewRoundTask(gap, std::move(call));
}

engine::AudioSource* UIManager::GetAudioSource() {
    return taskHelper ? &taskHelper->GetAudioSource() : nullptr;
}

// The order matters in places: the root has to exist before the login page or StartRoutine_ uses
// it, since both dereference it untested. The early returns leave the services and the click
// effects running, but without pages, timers or battle.
void UIManager::Awake() {
    instance = this;
    net::SetScreen(&screen_);
    Player::PlayerLinks::view = &view_;
    engine::Node& node = GetNode();
    bgAudio = node.AddComponent<engine::AudioSource>();
    bgAudio->SetPlayOnAwake(false);
    engine::app::SetVerticalSync(false);
    rewardAdBridge = &node.AddComponent<RewardAdBridge>();
    adSource_ = std::make_unique<BridgeSource>(*rewardAdBridge);
    // The gate gets a bare pointer, so adSource_ must stay alive and unreplaced for as long as the
    // gate may request an advert.
    gate_ = std::make_unique<AdGate>(adSource_.get());
    engine::TweenRunner& tweens = engine::TheWorld().Tweens();
    tweens.SetCapacity(kTweenRoom, kSequenceRoom);
    tweens.SetDebugMode(false);
    tweens.SetSafeMode(true);
    if (restoreSettings) restoreSettings();
    taskHelper = &node.AddComponent<TaskHelper>();
    firstClick = false;
    // The action holds a bare `this`, which is why OnDestroy clears it.
    TaskHelper::escapeAction = [this] { ConfirmExit(); };
    engine::app::KeepScreenAwake(true);

    if (const engine::Node* prefab = ResourcesLoader::LoadPrefab(kRootTemplate)) {
        root = engine::Instantiate(*prefab, node);
    } else {
        // An empty node that fills the manager's keeps `root` valid. Lookups below it then find
        // nothing, so the loading page, the main pages and their buttons are left out.
        root = node.AddChild(kRootTemplate, engine::Placement::Fill());
    }

    MakeClickPool();

    const DataBase::RoleData* role = nullptr;
    try {
        role = &DataBase::GetRoleData();
    } catch (const std::exception&) {
        // The tables cannot be built, which was logged as the program's fault. The game cannot run without them, and
        // the save is left as it stands for a release that mends them.
        ExtentOfTips::Alert(kBrokenTablesText, [] { engine::app::Quit(); });
        return;
    }
    // A record without a name belongs to a player who has not logged in yet. Awake then ends
    // without starting the game, and StartGame is left for a later call.
    if (role->RoleName.empty()) {
        if (!HasTemplate(kLoginTemplate)) return engine::log::Info("This release has no login page yet");
        if (const engine::Node* login = ResourcesLoader::LoadPrefab(kLoginTemplate)) engine::Instantiate(*login, *root);
        return;
    }
    StartGame();
}

void UIManager::MakeClickPool() {
    clickPrefab = ResourcesLoader::LoadPrefab(kClickTemplate);
    clickSprites_ = ResourcesLoader::LoadAtlas(kClickAtlas);
    for (int i = 0; i < kClickPool; ++i) {
        engine::Node* effect = MakeClickEffect();
        // One failure means the template is missing, and further tries would fail in the same way.
        if (!effect) break;
        effect->SetActive(false);
        clickQueue_.emplace_back(*effect);
    }
    UtilsExtend::OnEvent(GetNode(), UtilsExtend::EventTriggerType::PointerClick,
                         [this](const engine::PointerEvent& event) { ShowClick(event); });
}

// The completion handler is bound once, here, and ShowClick does not bind it again, so it has to
// serve every later play of the same effect. It hides the effect and queues it, which is the way
// back into the pool.
engine::Node* UIManager::MakeClickEffect() {
    if (!clickPrefab) return nullptr;
    engine::Node& effect = engine::Instantiate(*clickPrefab, GetNode());
    auto& animator = effect.GetOrAddComponent<SrcAnimator>();
    animator.SetClips(clickSprites_, kClickRate, true);
    engine::Handle<engine::Node> held(effect);
    animator.OnComplete(
        [this, held] {
            if (!held) return;
            held->SetActive(false);
            clickQueue_.push_back(held);
        },
        false);
    return &effect;
}

void UIManager::ShowClick(const engine::PointerEvent& event) {
    engine::Node* effect = nullptr;
    // Takes the effect that has waited longest, and drops handles whose effects have been
    // destroyed.
    while (!effect && !clickQueue_.empty()) {
        effect = clickQueue_.front().Get();
        clickQueue_.pop_front();
    }
    // Every effect is playing: the pool grows by one, for good.
    if (!effect) effect = MakeClickEffect();
    if (!effect) return;
    effect->SetActive(true);
    effect->SetAsLastSibling();
    // A finger has left the screen by the time its click arrives, so the click's own point is where it landed.
    effect->SetLocalPosition(GetNode().WorldToLocal(event.position));
}

void UIManager::OnDestroy() {
    net::SetScreen(nullptr);
    // The view and the instance are cleared only while they still point here, so a manager that
    // has taken over keeps its own.
    if (Player::PlayerLinks::view == &view_) Player::PlayerLinks::view = nullptr;
    if (instance == this) instance = nullptr;
    // The helper may sit on another node by now; it is forgotten only if it belongs to this one.
    if (taskHelper && &taskHelper->GetNode() == &GetNode()) taskHelper = nullptr;
    TaskHelper::escapeAction = nullptr;
}

void UIManager::OnApplicationFocus(bool focused) {
    // Only the loss of focus matters here; coming back saves nothing.
    if (focused) return;
    DataBase::Save();
    // A game in the background may be ended without a word: the save must be on the disk before it goes.
    if (Player::PlayerLinks::storage) Player::PlayerLinks::storage->WaitForDisk();
}

void UIManager::OnApplicationQuit() {
    DataBase::Save();
}

// firstClick keeps repeated presses from stacking dialogs. Cancelling lowers it so that the
// question can be asked again; after a confirmation it stays up, so no new question appears while
// the upload runs.
void UIManager::ConfirmExit() {
    if (firstClick) return;
    firstClick = true;
    ExtentOfTips::Confirm(kExitText, &UIManager::QuitAfterUpload, [this] { firstClick = false; });
}

// Without a login token there is nothing to upload under, so the game quits at once. Otherwise it
// quits on success, on a failure with `told` set, or once the player has closed the alert that
// gives the reason.
void UIManager::QuitAfterUpload() {
    // Whatever becomes of the upload, the player asked to leave.
    if (ServiceProvider::loginToken().empty()) return engine::app::Quit();
    ServiceProvider::UploadUserData(
        DataBase::GetRoleData(), [] { engine::app::Quit(); },
        [](const ServiceProvider::UploadFailure& failure) {
            if (failure.told) return engine::app::Quit();
            ExtentOfTips::Alert(DataBase::UploadFailedAlert(failure.reason), [] { engine::app::Quit(); });
        },
        false);
}

void UIManager::StartGame() {
    // `starting_` is not lowered again here, so a second call does nothing. A second routine would
    // make every page again, and SetUI would refuse the copies.
    if (starting_) return;
    starting_ = true;
    StartRoutine(StartRoutine_());
}

// The work is split by a single wait: the loading page is put on top first and gets a frame to
// appear, and everything after the wait runs in one go. uiGroup and btnGroup have to be found
// before MakePages, which places the main pages and binds their buttons through them.
engine::Routine UIManager::StartRoutine_() {
    if (engine::Node* loading = root->Find("loadingPage")) {
        loadingPage = *loading;
        const auto& sprites = ResourcesLoader::LoadAtlas("etc_p/loading");
        auto* image = loading->GetComponent<engine::Image>();
        // The test for an empty atlas guards the random index below; without sprites the page
        // keeps the picture of its template.
        if (image && !sprites.empty()) {
            image->SetSprite(sprites[UtilsExtend::RandomRange(0, static_cast<int>(sprites.size()))]);
        }
        loading->SetAsLastSibling();
        loading->SetActive(true);
    }
    uiGroup = root->Find("uiGroup");
    if (uiGroup && HasTemplate(kItemShowTemplate)) {
        ResourcesLoader::LoadPrefab(kItemShowTemplate, [this](const engine::Node* show) {
            if (show) engine::Instantiate(*show, *uiGroup);
        });
    }
    co_await engine::NextFrame();

    PlanTable::ConfigManager::GetInstance();
    btnGroup = root->Find("mainBtnGroup");
    MakePages();
    StartTimers();

    StartOnlineTimer();
    // The bar does not fill itself when it wakes, so its first figures come from here.
    if (TopUI* bar = TopUI::instance) {
        bar->LevelShow();
        bar->Show();
    }
    if (auto* battle = battle::BattleManager::GetInstance()) battle->StartBattle();
    // Raised only after the pages are made and registered, so that whatever waits for the start
    // can open them.
    started_ = true;
    if (loadingPage) loadingPage->SetActive(false);
}

// Follows the order of kPages. A page whose parent is missing is skipped, so without "uiGroup" the
// pages over the main ones are still made.
void UIManager::MakePages() {
    for (const PageSpec& spec : kPages) {
        if (!DeclaredPages().contains(spec.type)) continue;
        engine::Node* parent = spec.over_main ? root.Get() : uiGroup.Get();
        if (!parent) continue;
        // The callback captures the loop's variables by reference, so it has to run before this
        // turn of the loop ends.
        ResourcesLoader::LoadPrefab(spec.prefab, [&](const engine::Node* prefab) {
            if (!prefab) return;
            engine::Node& page = engine::Instantiate(*prefab, *parent);
            SetUI(page, spec.type, true);
            // SetUI has just hidden the page; the battle is the one that must be in sight when
            // loading ends.
            if (spec.type == UIType::BattlePage) page.SetActive(true);
        });
        if (!btnGroup || !*spec.button) continue;
        if (auto* toggle =
                btnGroup->Find(spec.button) ? btnGroup->At(spec.button).GetComponent<engine::Toggle>() : nullptr) {
            // Each toggle looks after its own page alone: going on opens it and going off closes
            // it. Changing pages therefore depends on the former toggle being switched off.
            const UIType type = spec.type;
            toggle->on_value_changed.Add(
                [type](bool on) {
                    if (on) return OpenPanel(type);
                    ClosePanel(type);
                },
                *toggle);
        }
    }
    // The settings button is bound only when its page is declared; otherwise a tap would just log
    // a missing page.
    if (DeclaredPages().contains(UIType::OptionPage)) {
        if (engine::Node* settings = root->Find(kOptionButton)) {
            Utils::AddBtnEvent(*settings, [] { OpenPanel(UIType::OptionPage); });
        }
    }
}

void UIManager::StartTimers() {
    NewRoundTask(kUploadMills, [](TaskHelper::GameTaskCell&) {
        ServiceProvider::UploadUserData(
            DataBase::GetRoleData(), {},
            [](const ServiceProvider::UploadFailure& failure) {
                // A floating text rather than a dialog, so a failed upload in the background does
                // not interrupt play. A failure with `told` set adds no message here.
                if (!failure.told) ExtentOfTips::Fly(std::string(DataBase::uploadFailedText) + failure.reason);
            },
            false);
        // The local save does not depend on how the upload turns out.
        DataBase::Save();
    });
    NewRoundTask(kSaveMills, [](TaskHelper::GameTaskCell&) {
        DataBase::Save();
        ServiceProvider::PlayerOnline();
    });
}

// Each run adds the constant step and not a measured time, so kOnlineMills and kOnlineStepSeconds
// must describe the same span. The record is fetched anew on each run because a login may replace
// it.
void UIManager::StartOnlineTimer() {
    // Counts the step and raises the online-hours achievement; time in the background runs it once, not per step.
    NewRoundTask(kOnlineMills,
                 [](TaskHelper::GameTaskCell&) { DataBase::GetRoleData().AddOnlineTime(kOnlineStepSeconds); });
}

// The gate is made in Awake, so this must not be called before then.
void UIManager::GetAd(std::function<void()> complete, std::function<void(const std::string&)> error) {
    gate_->GetAd(std::move(complete), std::move(error));
}

// Call once for each load that ends. With 15 loads announced, the third moves the bar to 3 / (15 +
// 5) = 0.15 and the last to 0.75, so the loads alone do not fill it. With none announced, a single
// call already counts as the end.
void UIManager::CompleteOneLoading() {
    ++completeCnt;
    if (loadingPage) {
        if (auto* bar =
                loadingPage->Find("bar/val") ? loadingPage->At("bar/val").GetComponent<engine::Image>() : nullptr) {
            // Stops the tween of the load before, which would otherwise pull the same bar towards
            // an older share.
            engine::tween::Kill(*bar);
            const float to = static_cast<float>(completeCnt) / (static_cast<float>(loadingCnt) + kLoadingReserve);
            engine::tween::Fill(*bar, to, kLoadingBarSeconds);
        }
    }
    if (completeCnt < loadingCnt) return;
    // The callback is taken out before it runs, so it runs once and may set a successor. The
    // counts are cleared after it returns, which wipes whatever it has written to them.
    if (completLoading) std::exchange(completLoading, {})();
    loadingCnt = 0;
    completeCnt = 0;
}

void UIManager::CloseLoading() {
    auto* image = loadingPage ? loadingPage->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    engine::Handle<engine::Image> held(*image);
    engine::tween::Fade(*image, 0, kLoadingFadeSeconds).OnComplete([held] {
        if (!held) return;
        // The fade leaves the picture transparent, so its colour is put back before the page is
        // hidden; otherwise the next showing would be invisible.
        held->SetColor({1, 1, 1, 1});
        held->GetNode().SetActive(false);
    });
}

namespace {
// Registers the component under its name, so that a node can ask for it.
const engine::ComponentType<UIManager> kType("UIManager");
}  // namespace
