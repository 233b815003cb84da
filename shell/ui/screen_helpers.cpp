/*
 * Gives screen nodes their shared behaviour: taps with a click and a punch, marks laid over a
 * parent, panel moves under an input mask, and the answer to a lost connection. Both AddBtnEvent
 * functions go through Bind, which clears old listeners, and Punch, which delays the action until
 * the button has settled. The panel moves share one course: place the panel, take a mask, start a
 * tween, and on completion settle the panel, end the mask and call `end`. Tween callbacks hold
 * handles to nodes, because a screen may close while its animation is still running.
 */
#include "shell/ui/screen_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <numbers>

#include <fmt/format.h>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/app.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/bytes/color_hex.h"
#include "net/tcp/socket_tcp.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/tips_manager.h"
#include "shell/ui/ui_manager.h"

namespace Extend {
namespace {

/// Star grade to the colour of its name, as text and as a colour.
const std::map<int, std::string> RankColorText{{0, "#FBFFFE"}, {1, "#4EFF0D"}, {2, "#00BDFF"},
                                               {3, "#BD12E0"}, {4, "#EF0C2D"}, {5, "#FFA300"}};
// substr(1) drops the leading '#', so grade 1 is parsed from "4EFF0D". RankColorText has to stay
// above this map, because globals of one file are initialised in the order they are written.
const std::map<int, engine::Color> RankColor = [] {
    std::map<int, engine::Color> colours;
    for (const auto& [grade, text] : RankColorText) colours.emplace(grade, UtilsExtend::HexToColor(text.substr(1)));
    return colours;
}();
constexpr std::array<const char*, 8> kSkillTypes{"普攻", "拳掌", "指爪", "脚踢", "轻功", "器械", "心法", "秘籍"};
constexpr const char* kRedDotName = "red dot of this parent";
constexpr const char* lockofParentName = "locked Mark of parent";
constexpr engine::Vec2 kRedDotSize{32, 32};
/// How far in from the corner a red dot's centre stands.
constexpr engine::Vec2 offsetSize = kRedDotSize * 3 / 5;
/// The panels' moves hold off input for at most this long.
constexpr float kAnimationMaskSeconds = 2;

/// Where each panel that UIAnimation_Move moved first stood.
std::map<const engine::Node*, engine::Vec2> animationPositionCache;

// When the click asset is missing, the source keeps the clip it has and is still told to play.
void Play(engine::AudioSource& source) {
    if (auto clip = ResourcesLoader::Load<engine::AudioClip>(kClickSound)) source.SetClip(std::move(clip));
    source.SetPlayOnAwake(false);
    source.Play();
}

/// Binds a fresh listener, so the template's and earlier bindings are gone. Null when the button was disabled.
engine::Button* Bind(engine::Node& btn, bool has_action) {
    auto& button = btn.GetOrAddComponent<engine::Button>();
    if (!has_action) {
        // Returns before the listeners are cleared, so only a later call with an action replaces
        // them and enables the button again.
        button.SetInteractable(false);
        return nullptr;
    }
    button.SetInteractable(true);
    button.on_click.Clear();
    return &button;
}

/// Punches the button, then sets its scale, lets it take taps again and acts.
void Punch(engine::Node& btn, engine::Button& button, engine::Vec2 end_scale, const std::function<void()>& action) {
    // Off until the tween completes, so that a second tap cannot start another punch from a scale
    // in mid-swing.
    button.SetInteractable(false);
    engine::Handle<engine::Button> held(button);
    // The node may be destroyed or the button taken off during the punch. Without the node the
    // action is dropped; without just the button it still runs.
    engine::Handle<engine::Node> node(btn);
    engine::tween::PunchScale(btn, clickPunchScale, kPunchSeconds, 10, 1).OnComplete([node, held, end_scale, action] {
        if (!node) return;
        node->SetScale(end_scale);
        // Enabled before the action, so an action that disables the button has the last word.
        if (held) held->SetInteractable(true);
        action();
    });
}

// Finds a mark by its name among the parent's children, or adds an empty one. `made` tells the
// caller that the child still needs its place, size and picture. The name is the only link to the
// mark, so switching it off must use the same constant as switching it on.
engine::Node& Mark(engine::Node& parent, const char* name, bool& made) {
    made = false;
    if (engine::Node* existing = parent.Find(name)) return *existing;
    made = true;
    return parent.AddChild(name);
}

}  // namespace

void AddBtnEvent(engine::Node& btn, std::function<void()> action, bool needAnimation) {
    engine::Button* target = Bind(btn, static_cast<bool>(action));
    if (!target) return;
    engine::Handle<engine::Node> node(btn);
    target->on_click.Add(
        [node, action = std::move(action), needAnimation] {
            if (!node) return;
            // Read at the tap and not at binding, so a button that stands at 0.8 by then returns
            // to 0.8.
            const engine::Vec2 scale = node->Scale();
            // The click comes from the UI manager's source, and without one the tap goes on in
            // silence.
            if (engine::AudioSource* source = UIManager::GetAudioSource()) Play(*source);
            if (!needAnimation) return action();
            Punch(*node, *node->GetComponent<engine::Button>(), scale, action);
        },
        btn);
}

void SetOnRedDot(engine::Node& parent, engine::SpritePtr sp) {
    if (!parent.ActiveSelf()) return;
    if (!sp) sp = ResourcesLoader::Load<engine::Sprite>("etc_p/red");
    bool made = false;
    engine::Node& dot = Mark(parent, kRedDotName, made);
    dot.SetActive(true);
    // The sprite and the layout count only when the dot is first made. A later call with another
    // sprite just shows the dot that is there.
    if (!made) return;
    // For a parent of 100 by 60, half the size is (50, 30) and the inset is 32 * 3 / 5 = 19.2,
    // which puts the centre at (30.8, 10.8).
    dot.SetLocalPosition(parent.Size() * 0.5F - offsetSize);
    dot.SetScale(1);
    dot.SetSize(kRedDotSize);
    auto& image = dot.AddComponent<engine::Image>();
    image.SetSprite(sp);
    // Otherwise the dot would catch taps meant for the button under it.
    image.SetRaycastTarget(false);
}

void SetRedDotOff(engine::Node& parent) {
    // Hidden and not removed, so that SetOnRedDot finds it again by name.
    if (engine::Node* dot = parent.Find(kRedDotName)) dot->SetActive(false);
}

// Works as SetOnRedDot does, except that an inactive parent gets its mark too and the mark is as
// large as its sprite.
void SetOnLock(engine::Node& parent, engine::SpritePtr sp) {
    if (!sp) sp = ResourcesLoader::Load<engine::Sprite>("etc_p/locked");
    bool made = false;
    engine::Node& mark = Mark(parent, lockofParentName, made);
    mark.SetActive(true);
    if (!made) return;
    mark.SetLocalPosition({0, 0});
    mark.SetScale(1);
    auto& image = mark.AddComponent<engine::Image>();
    image.SetSprite(sp);
    // Takes its size from the sprite, so it has to come after SetSprite.
    image.SetNativeSize();
    image.SetRaycastTarget(false);
}

void SetLockOff(engine::Node& parent) {
    if (engine::Node* mark = parent.Find(lockofParentName)) mark->SetActive(false);
}

void UIAnimation_Move(engine::Node& panel, float timeLong, bool fade, std::function<void()> end) {
    // try_emplace stores a position only for a panel that is not in the map yet. A call made while
    // the panel is still sliding therefore gets its first home and not a point on the way.
    const engine::Vec2 home = animationPositionCache.try_emplace(&panel, panel.LocalPosition()).first->second;
    // The design height, in which local positions are: a window's pixels would stop short of the edge, or pass it.
    const float height = engine::kDesignSize.y;
    // With a home y of 40 and a height of 1000, the panel would come in from 1040, and a fade
    // would take it down to -960.
    if (!fade) panel.SetLocalPosition({home.x, home.y + height});
    const TipsNode::Showing mask = TipsManager::Mask(kAnimationMaskSeconds);
    engine::Handle<engine::Node> node(panel);
    const engine::Vec2 to = fade ? engine::Vec2{home.x, home.y - height} : home;
    engine::tween::LocalMove(panel, to, timeLong)
        .SetEase(engine::Ease::InOutExpo)
        .OnComplete([node, home, mask, end = std::move(end)] {
            // After a fade this undoes the slide: the panel stands at home again when `end` runs,
            // and `end` has to hide it if it is to stay away.
            if (node) node->SetLocalPosition(home);
            mask.EndMask();
            if (end) end();
        });
}

void SetVerticalTurn(engine::Node& panel, float degrees) {
    panel.SetRotation(0);
    // At 60 degrees the cosine is 0.5 and the panel shows half its width. At 90 the rounded cosine
    // can fall just below zero, and the lower bound keeps the panel from being mirrored.
    const float across = std::cos(degrees * std::numbers::pi_v<float> / 180);
    // The x scale is overwritten, so a panel at rest has an x scale of 1 whatever it had before; y
    // is kept.
    panel.SetScale({std::max(across, 0.0F), panel.Scale().y});
}

void UIAnimation_Rotate(engine::Node& panel, float timeLong, bool fade, std::function<void()> end) {
    const float from = fade ? kInitRotate : kFadeRotate;
    const float to = fade ? kFadeRotate : kInitRotate;
    // The starting angle is set before the first tween step, so an opening panel does not flash up
    // at full width.
    SetVerticalTurn(panel, from);
    const TipsNode::Showing mask = TipsManager::Mask(kAnimationMaskSeconds);
    engine::Handle<engine::Node> node(panel);
    engine::tween::Progress(panel, timeLong,
                            [node, from, to](float share) {
                                // Halfway through an opening the angle is 90 + (0 - 90) * 0.5 = 45
                                // degrees. Easing acts on the share, so the angle follows it in a
                                // straight line.
                                if (node) SetVerticalTurn(*node, from + (to - from) * share);
                            })
        .SetEase(engine::Ease::InOutExpo)
        .OnComplete([node, to, mask, end = std::move(end)] {
            if (node) SetVerticalTurn(*node, to);
            mask.EndMask();
            if (end) end();
        });
}

void RegisterErrorMsg(SocketTcp& net, std::function<void()> reconnectCall, bool needConfirm) {
    SocketTcp* socket = &net;
    if (!needConfirm) {
        net.OnDisconnected([socket, reconnectCall] {
            const TipsNode::Showing loading = TipsManager::Loading(kReconnecting, kReconnectSeconds);
            // The delay is in milliseconds, 5 * 1000 = 5000, so the reconnect starts as the
            // loading mask runs out.
            UIManager::NewTask(kReconnectSeconds * 1000, [socket, loading, reconnectCall] {
                loading.EndMask();
                // Wrapped because `reconnectCall` may be empty, and calling an empty std::function
                // throws.
                socket->Reconnect([reconnectCall] {
                    if (reconnectCall) reconnectCall();
                });
            });
        });
        return;
    }
    // One question at a time, however often the connection fails while it is open.
    auto show = std::make_shared<bool>(false);
    // The flag is shared through a pointer because the listener and the yes answer each hold a
    // copy of it; a plain bool would be cleared in one and stay set in the other.
    net.OnDisconnected([socket, reconnectCall, show] {
        if (*show) return;
        *show = true;
        TipsManager::Confirm(
            kAskReconnect,
            [socket, reconnectCall, show] {
                *show = false;
                // The flag is already down here, so a loss reported during the attempt can open a
                // new question. The catch sees only what the call to Reconnect itself throws.
                try {
                    socket->Reconnect(reconnectCall);
                } catch (const std::exception& error) {
                    TipsManager::Alert(
                        fmt::format(kReconnectFailed, error.what()), [] { engine::app::Quit(); }, false);
                }
            },
            [] { engine::app::Quit(); });
    });
}

engine::Color StarColor(int star) {
    return RankColor.at(star);
}

std::string StarColorText(int star) {
    return RankColorText.at(star);
}

std::string SkillTypeText(int type) {
    // The upper bound follows the array, so a longer kSkillTypes needs no change here.
    if (type < 0 || type >= static_cast<int>(kSkillTypes.size())) return "无效";
    return kSkillTypes[type];
}

}  // namespace Extend

namespace Utils {
namespace {

/// A toast is news, neither good nor bad: the plain paper white of the texts.
constexpr engine::Color kToastColor = engine::Color::FromBytes(0xF2, 0xEA, 0xD8);

}  // namespace

void AddBtnEvent(engine::Node& btn, std::function<void()> action) {
    engine::Button* target = Extend::Bind(btn, static_cast<bool>(action));
    if (!target) return;
    engine::Handle<engine::Node> node(btn);
    target->on_click.Add(
        [node, action = std::move(action)] {
            if (!node) return;
            auto* source = node->GetComponent<engine::AudioSource>();
            // The first tap on a node without a source adds one and loads the click into it. Later
            // taps, and nodes that came with a source, play the clip already set.
            if (!source) {
                source = &node->AddComponent<engine::AudioSource>();
                Extend::Play(*source);
            } else {
                source->Play();
            }
            Extend::Punch(*node, *node->GetComponent<engine::Button>(), {1, 1}, action);
        },
        btn);
}

void UIAnimation(engine::Node& panel, float timeLong, bool back, std::function<void()> end) {
    const TipsNode::Showing mask = TipsManager::Mask(Extend::kAnimationMaskSeconds);
    // Home is read anew for each slide and not cached as in UIAnimation_Move, so the panel must be
    // at rest when a slide starts.
    const engine::Vec2 home = panel.LocalPosition();
    // The design width, for the same reason as UIAnimation_Move's height.
    const float width = engine::kDesignSize.x;
    if (!back) panel.SetLocalPosition({home.x + width, home.y});
    engine::Handle<engine::Node> node(panel);
    // With a home x of 0 and a width of 1000, the panel would enter from 1000 and leave towards
    // -1000.
    const engine::Vec2 to = back ? engine::Vec2{home.x - width, home.y} : home;
    engine::tween::LocalMove(panel, to, timeLong)
        .SetEase(engine::Ease::InFlash)
        .OnComplete([node, home, mask, end = std::move(end)] {
            if (node) node->SetLocalPosition(home);
            mask.EndMask();
            if (end) end();
        });
}

void ShowToast(const std::string& toastMsg, bool /*isLong*/) {
    TipsManager::FloatMsg(toastMsg, kToastColor);
}

void ButtonUnset(engine::Node& obj) {
    if (auto* button = obj.GetComponent<engine::Button>()) button->Remove();
}

engine::Node* GetCanvas() {
    UIManager* manager = UIManager::GetInstance();
    return manager ? manager->root.Get() : nullptr;
}

}  // namespace Utils
