#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

class SocketTcp;

// The small behaviours every screen shares: buttons that click and punch before they act, red dots and locks, panel
// moves that hold off input, the colours of the star grades and the names of the skill types, and child lookups.
namespace Extend {

/// The press punch of a tapped button, and how long it lasts.
inline constexpr float kPunchScale = 0.1F;
inline constexpr float kPunchSeconds = 0.05F;
inline constexpr engine::Vec2 clickPunchScale{kPunchScale, kPunchScale};
inline constexpr const char* kClickSound = "etc_p/click";

/// Binds the node's tap, adding a button when it has none, in place of every earlier binding. A tap plays the
/// click sound and, with `needAnimation`, takes no further tap while the button punches for 0.05 s, after which its
/// scale is as it was and `action` runs. Without `needAnimation` the action runs at once. No action disables the
/// button and leaves its binding.
void AddBtnEvent(engine::Node& btn, std::function<void()> action, bool needAnimation = true);
inline void Btn(engine::Node& obj, std::function<void()> action, bool needAnimation = true) {
    AddBtnEvent(obj, std::move(action), needAnimation);
}

/// A red dot in the top right corner of an active `parent`; `sp` defaults to "etc_p/red".
void SetOnRedDot(engine::Node& parent, engine::SpritePtr sp = nullptr);
void SetRedDotOff(engine::Node& parent);
/// A lock mark in the middle of `parent`; `sp` defaults to "etc_p/locked".
void SetOnLock(engine::Node& parent, engine::SpritePtr sp = nullptr);
void SetLockOff(engine::Node& parent);

/// Slides a panel in from above (or, with `fade`, out downwards) to its first home position, holding off input.
void UIAnimation_Move(engine::Node& panel, float timeLong = 1, bool fade = false, std::function<void()> end = {});
/// The panel's turn about the vertical axis, in degrees, when it leaves by UIAnimation_Rotate, and its rest.
inline constexpr float kFadeRotate = 90;
inline constexpr float kInitRotate = 0;
/// Turns a panel about its vertical axis from rest to edge-on (or, without `fade`, back to rest), holding off
/// input. The screen is flat, so the turn shows as the panel's width narrowing to nothing and widening again.
void UIAnimation_Rotate(engine::Node& panel, float timeLong = 1, bool fade = false, std::function<void()> end = {});
/// Shows `panel` turned `degrees` about its vertical axis, upright in the screen's plane.
void SetVerticalTurn(engine::Node& panel, float degrees);

/// Binds the tap of a screen object, as AddBtnEvent.
inline void ButtonEvent(engine::Node& obj, std::function<void()> action, bool needAnimation = true) {
    AddBtnEvent(obj, std::move(action), needAnimation);
}

/// What the player is told when the connection to the game server is lost.
inline constexpr const char* kReconnecting = "正在重连...";
inline constexpr float kReconnectSeconds = 5;
inline constexpr const char* kAskReconnect = "链接断开，是否重新链接";
inline constexpr const char* kReconnectFailed = "连接失败，请重新登录\n{}";
/// From now on a lost connection of `net` is dealt with: with `needConfirm` the player is asked whether to reconnect
/// (no quits the game, and so does a reconnect that fails outright), one question at a time; without it a loading
/// mask shows for five seconds, after which it reconnects. `reconnectCall` runs once a reconnect has connected.
/// Replaces what `net` did on a loss before; `net` must outlive a reconnect that is pending.
void RegisterErrorMsg(SocketTcp& net, std::function<void()> reconnectCall = {}, bool needConfirm = true);

/// Grades 0 to 5. Throws std::out_of_range for another.
engine::Color StarColor(int star);
std::string StarColorText(int star);
/// "无效" for a type that is not 0 to 7.
std::string SkillTypeText(int type);

}  // namespace Extend

namespace Utils {

/// As Extend::AddBtnEvent with the punch, from the button's own audio source, ending at scale 1.
void AddBtnEvent(engine::Node& btn, std::function<void()> action);
inline void ButtonEvent(engine::Node& obj, std::function<void()> action) {
    AddBtnEvent(obj, std::move(action));
}
/// Takes the node's button off, and with it its binding.
void ButtonUnset(engine::Node& obj);

/// Slides a panel in from the right (or, with `back`, out to the left) from where it stands, holding off input. Either
/// way it is put back where it stood at the end, for `end` to hide it or leave it.
void UIAnimation(engine::Node& panel, float timeLong = 1, bool back = false, std::function<void()> end = {});

/// A short message that floats up over the screen and goes; there is only the one length, so `isLong` has no effect.
void ShowToast(const std::string& toastMsg, bool isLong = false);

/// The UI root; null before the UI manager has made it.
engine::Node* GetCanvas();

/// The child at a relative path, or null.
inline engine::Node* Find(const engine::Node& obj, std::string_view path) {
    return obj.Find(path);
}
/// The T at a path, the node itself for engine::Node, or null with an error in the log.
template <typename T>
T* Find(const engine::Node& obj, std::string_view path) {
    engine::Node* child = obj.Find(path);
    if (!child) {
        engine::log::Error("{} of parent {} not found in root,please check for child Path", path, obj.Name());
        return nullptr;
    }
    if constexpr (std::is_same_v<T, engine::Node>) {
        return child;
    } else {
        return child->GetComponent<T>();
    }
}
/// The T of the index-th child, or null with an error in the log.
template <typename T>
T* GetChild(const engine::Node& obj, int index) {
    if (index < 0 || index >= obj.ChildCount()) {
        engine::log::Error("{} of parent {} is out of range", index, obj.Name());
        return nullptr;
    }
    return obj.Child(index).GetComponent<T>();
}

}  // namespace Utils
