#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/battle/battle_manager.h"
#include "engine/assets/audio_clip.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "shell/update/hu_resources.h"

namespace engine {
class AudioSource;
class InputField;
class Node;
}  // namespace engine

/// The settings page, "secondPage/option/settingPage": music track and volumes, frame rate, effect switches, the
/// spawn area of the battle, the gift code and the save reset. It owns the settings and their preference keys, each
/// key named as its field. The page starts the background music when it is made.
class OptionPage final : public engine::Component {
public:
    static constexpr const char* kTracks = "voice_p/area";
    static constexpr int kLowFrameRate = 30;
    static constexpr const char* kCrazyModeKey = "crazyMode";
    static constexpr const char* kResetQuestion = "确定清除存档重新开始吗?这个操作将不可逆!!!!";
    static constexpr const char* kResetPrompt = "输入你要加入的门派名字\n附加英文逗号分割写入您的名字";
    static constexpr const char* kResetPlaceholder = "门派名字如不知道，请在群内交流";

    static inline int32_t areaSoundIndex = 0;
    static inline float gameBgVolume = 1;
    static inline float gameVolume = 1;
    static inline bool dropEffectSwitch = true;
    static inline bool gameQualityGood = true;
    /// The battle's own switch: the battle reads it there.
    static inline bool& skillEffectSwitch = battle::BattleSettings::skillEffectSwitch;

    /// Restores the stored settings and applies the volumes and the frame rate. Run once, before any page exists.
    static void Init();
    /// No cap for the good quality, a low one otherwise.
    static void ApplyFrameRate(bool good);
    /// Binds the on/off pair under `group` to the stored flag `key`: the pair shows it, the action for it runs now
    /// (true is stored when the key is new), and each change runs its action and stores it.
    static void setToggleEvent(engine::Node& group, std::string_view key, std::function<void()> on,
                               std::function<void()> off);

private:
    void Awake() override;
    void PlayTrack(int32_t delta);
    void AskReset();
    void RedeemCode();

    engine::Handle<engine::AudioSource> bgAudio;
    engine::Handle<engine::InputField> input;
    ScriptAdapter::HUResources::AssetList<engine::AudioClip> tracks;
};
