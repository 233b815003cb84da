/*
 * Loads the stored settings into static fields at startup and lets the page's controls change
 * them. Init runs through a hook handed to the UI manager and reads the player cache, with
 * defaults for keys not stored yet. Awake later shows the fields on the controls and starts the
 * music. The listeners write a change to the cache at once, so there is no separate save step.
 * Track changes go through PlayTrack, which leaves the bounds to StepTrack; the save reset and the
 * gift code likewise take their refusals from the option rules.
 */
#include "pages/option_page.h"

#include <variant>

#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/platform/app.h"
#include "engine/scene/node.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "foundation/cache/player_cache.h"
#include "net/http/service_provider.h"
#include "pages/option_rules.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/tips_manager.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<OptionPage> kType("OptionPage");
const UIManager::Page kPage(UIManager::UIType::OptionPage);

/// The UI manager restores the settings as it wakes, before the pages are made.
const bool kRestores = [] {
    // The bool exists for its initializer: that is what runs this assignment during static
    // initialization, without any call from elsewhere.
    UIManager::restoreSettings = &OptionPage::Init;
    return true;
}();

template <typename T>
T Restored(const char* key, T fallback) {
    // Asks for the key first, so a stored false or 0 is kept and the fallback serves just a key
    // that was never stored. T must be the type the key is stored with, which is why the callers
    // spell it out: a plain 1 would otherwise make the volumes integers.
    return PlayerCache::HasKey(key) ? PlayerCache::RestoreInLocal<T>(key) : fallback;
}

engine::AudioSource* Music() {
    UIManager* manager = UIManager::GetInstance();
    // Null while there is no UI manager, so callers test the result before using it.
    return manager ? manager->bgAudio.Get() : nullptr;
}

/// Binds a toggle that shows a stored flag: it shows the flag first, and each change then stores it and sets it.
void BindFlag(engine::Node& toggleNode, const char* key, bool& flag) {
    auto& toggle = toggleNode.Get<engine::Toggle>();
    toggle.SetIsOnWithoutNotify(flag);
    // The listener keeps a reference to the flag and the bare key pointer, so both must outlive
    // the toggle. The callers pass static fields and string literals.
    toggle.on_value_changed.Set(
        [key, &flag](bool on) {
            PlayerCache::StoreInLocal(key, on);
            flag = on;
        },
        toggle);
}

}  // namespace

void OptionPage::Init() {
    // Taken as stored, without a range check, because the number of tracks is not known yet;
    // StepTrack brings it into the list when the page plays it.
    areaSoundIndex = Restored<int32_t>("areaSoundIndex", 0);
    gameBgVolume = Restored<float>("gameBgVolume", 1);
    gameVolume = Restored<float>("gameVolume", 1);
    dropEffectSwitch = Restored<bool>("dropEffectSwitch", true);
    gameQualityGood = Restored<bool>("gameQualityGood", true);
    // The field is a reference, so this writes straight into the battle's settings.
    skillEffectSwitch = Restored<bool>("skillEffectSwitch", true);
    if (engine::AudioSource* music = Music()) music->SetVolume(gameBgVolume);
    engine::TheMixer().SetMasterVolume(gameVolume);
    ApplyFrameRate(gameQualityGood);
}

void OptionPage::ApplyFrameRate(bool good) {
    // The explicit optional gives both branches a common type: good yields no value, otherwise the
    // cap is 30.
    engine::app::SetFrameRateCap(good ? std::nullopt : std::optional<int>(kLowFrameRate));
}

void OptionPage::setToggleEvent(engine::Node& group, std::string_view key, std::function<void()> on,
                                std::function<void()> off) {
    auto& onToggle = group.Get<engine::Toggle>("on");
    auto& offToggle = group.Get<engine::Toggle>("off");
    // The listener below outlives this call and the view may not, so it captures this owned copy
    // of the key.
    const std::string name(key);
    bool value = true;
    if (PlayerCache::HasKey(name)) {
        value = PlayerCache::RestoreInLocal<bool>(name);
        onToggle.SetIsOnWithoutNotify(value);
        offToggle.SetIsOnWithoutNotify(!value);
    } else {
        // A new key leaves both toggles as the scene has them; value stays true, so the on action
        // is the one that runs below.
        PlayerCache::StoreInLocal(name, true);
    }
    // An empty function tests false, so a caller may leave out either action.
    if (const auto& action = value ? on : off) action();
    // Listens to the on toggle alone: its turning off is what runs the off action, and nothing is
    // bound to the off toggle.
    onToggle.on_value_changed.Set(
        [name, on, off](bool now) {
            if (const auto& action = now ? on : off) action();
            PlayerCache::StoreInLocal(name, now);
        },
        onToggle);
}

void OptionPage::Awake() {
    engine::Node& page = GetNode();
    bgAudio = Music();
    input = &page.Get<engine::InputField>("input");

    Extend::Btn(page.At("clear"), [this] { AskReset(); });
    Utils::ButtonEvent(page.At("page/close"), [] { UIManager::ClosePanel(UIManager::UIType::OptionPage); });

    auto& master = page.Get<engine::Slider>("voiceBtn/voiceBar");
    master.SetMinValue(0);
    master.SetMaxValue(1);
    engine::TheMixer().SetMasterVolume(gameVolume);
    // Reads the level back from the mixer, so the slider shows what is in force, and sets it
    // without notifying, since showing a value is not a change to store.
    master.SetValueWithoutNotify(engine::TheMixer().MasterVolume());
    master.on_value_changed.Set(
        [](float value) {
            engine::TheMixer().SetMasterVolume(value);
            PlayerCache::StoreInLocal("gameVolume", value);
        },
        master);

    auto& music = page.Get<engine::Slider>("bgSoundVoulmeBtn/voiceBar");
    music.SetMinValue(0);
    music.SetMaxValue(1);
    if (bgAudio) bgAudio->SetVolume(gameBgVolume);
    // Without a music source the slider still shows the restored volume.
    music.SetValueWithoutNotify(bgAudio ? bgAudio->Volume() : gameBgVolume);
    music.on_value_changed.Set(
        [this](float value) {
            if (bgAudio) bgAudio->SetVolume(value);
            PlayerCache::StoreInLocal("gameBgVolume", value);
        },
        music);

    // Must come before PlayTrack, which takes the track count from this list and does nothing
    // while it is empty.
    tracks = ResourcesLoader::LoadAll<engine::AudioClip>(kTracks);
    if (bgAudio) {
        bgAudio->SetLoop(true);
        bgAudio->SetPlayOnAwake(true);
    }
    // A step of 0 starts the restored track. It can't be refused, because the index is clamped
    // first: a stored 7 with five tracks plays index 4.
    PlayTrack(0);
    Extend::Btn(page.At("soundList/last"), [this] { PlayTrack(-1); });
    Extend::Btn(page.At("soundList/next"), [this] { PlayTrack(1); });

    auto& good = page.Get<engine::Toggle>("gameLevel/on");
    good.SetIsOnWithoutNotify(gameQualityGood);
    page.Get<engine::Toggle>("gameLevel/off").SetIsOnWithoutNotify(!gameQualityGood);
    good.on_value_changed.Set(
        [](bool on) {
            ApplyFrameRate(on);
            gameQualityGood = on;
            PlayerCache::StoreInLocal("gameQualityGood", on);
        },
        good);

    // The stored switch reads the other way round from the battle's flag.
    setToggleEvent(
        page.At("crazyMode"), kCrazyModeKey, [] { battle::BattleSettings::crazyMode = false; },
        [] { battle::BattleSettings::crazyMode = true; });
    BindFlag(page.At("effectSwitch/on"), "dropEffectSwitch", dropEffectSwitch);
    BindFlag(page.At("skillEffect/on"), "skillEffectSwitch", skillEffectSwitch);

    Extend::Btn(page.At("input/btn"), [this] { RedeemCode(); });
}

// Moves by delta and plays the track it lands on. A step past an end shows the refusal but still
// goes on with the end track: with five tracks at index 4, a step of 1 shows the tip, keeps 4 and
// sets and plays that clip again.
void OptionPage::PlayTrack(int32_t delta) {
    const Pages::Option::TrackStep step =
        Pages::Option::StepTrack(areaSoundIndex, delta, static_cast<int32_t>(tracks.size()));
    // Without tracks there is nothing to play, and nothing to store.
    if (step.index < 0) return;
    if (step.refusal) Pages::Tips::Fly(step.refusal);
    areaSoundIndex = step.index;
    if (bgAudio) {
        bgAudio->SetClip(tracks[step.index]);
        bgAudio->Play();
    }
    // The opening call with 0 doesn't write the preference, so a clamped index is not stored until
    // the player steps.
    if (delta != 0) PlayerCache::StoreInLocal("areaSoundIndex", areaSoundIndex);
}

// Asks twice, first for a confirmation and then for the sect and name, and clears the data after
// both. The callbacks capture nothing of the page, so they don't depend on it still being open.
void OptionPage::AskReset() {
    Pages::Tips::Confirm(kResetQuestion, [] {
        TipsManager::InputWindows(kResetPrompt, kResetPlaceholder, [](const std::string& text) {
            auto checked = Pages::Option::CheckReset(text);
            if (const auto* refusal = std::get_if<std::string>(&checked)) {
                Pages::Tips::Fly(*refusal);
                // False for refused text, true once the reset has been started.
                return false;
            }
            // Refers into the local variant, so it is valid only until this callback returns.
            const auto& reset = std::get<Pages::Option::Reset>(checked);
            // Quits once the upload has answered: quitting at once would cut it short and leave the old character.
            DataBase::ClearData(*reset.sect, reset.name, [] { engine::app::Quit(); });
            return true;
        });
    });
}

void OptionPage::RedeemCode() {
    const std::string code = input->GetText();
    // An empty code is answered here, without a request to the service.
    if (code.empty()) return Pages::Tips::Fly(Pages::Option::kNoCode);
    ServiceProvider::GetGiftCode(code, [](const Data::ResGiftCodeReward& reply) {
        ItemList gained;
        // The record is fetched when the reply arrives, not when the button is pressed, and gained
        // is shown only after Redeem has filled it.
        if (auto refusal = Pages::Option::Redeem(DataBase::GetRoleData(), reply, gained)) {
            return Pages::Tips::Fly(*refusal);
        }
        Pages::Tips::ShowItems(gained, Pages::Option::kGained);
    });
}
