#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/input/pointer_event.h"
#include "engine/input/raycast.h"
#include "engine/scene/node.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "tools/playtest/runner.h"
#include "tools/playtest/screen.h"

// The monkey: a player who taps, drags, types and waits at random, to find what no script thought of. It keeps the
// game running (it never says yes to the question of quitting) and checks now and then that it can still find its
// way back to the battle from wherever it has got to.
namespace playtest {
namespace {

/// A question that the monkey never says yes to: saying yes quits the game.
constexpr std::string_view kExitQuestion = "真的要退隐了吗";
/// The yes and no of a question.
constexpr std::string_view kYes = "yesBtn";
constexpr std::string_view kNo = "noBtn";
/// What a player taps to leave a screen or a dialog.
constexpr std::array<std::string_view, 5> kLeaveTexts = {"关闭", "返回", "取消", "确定", "跳过"};
constexpr std::array<std::string_view, 7> kLeaveNames = {"close", "closeBtn", "Close", "bg",
                                                         "back",  "backBtn",  "noBtn"};
/// The way home: the bottom bar's battle tab.
constexpr std::string_view kHome = "mainBtnGroup/battleBtn";
/// Moves that may be spent finding the way home before the screen counts as one that cannot be left.
constexpr int kLeaveMoves = 24;
/// The frames each of those moves waits for, which together outlast the longest mask that waits for an answer.
constexpr int kLeaveFrames = 30;
/// How often the way home is checked, in moves.
constexpr int kHomeCheckEvery = 500;
constexpr double kLongestWait = 4;
constexpr double kLongestHold = 3;
/// Design units, along each axis.
constexpr float kLongestDrag = 400;
/// Design units that a turn of the wheel scrolls, at most, either way.
constexpr float kLongestWheel = 6;
/// The frames of a flick, against kDragFrames for a drag.
constexpr int kFlickFrames = 3;
/// One move in this many of those on a list turns the wheel over it in place of dragging it.
constexpr size_t kWheelOneIn = 4;
/// How the moves are shared, out of kRolls: the back key, a tap on a control, a control held, a list or slider
/// dragged, a press anywhere, a drag from anywhere, and the rest a wait.
constexpr size_t kRolls = 100;
constexpr size_t kBackRoll = 3;
constexpr size_t kTapRoll = 50;
constexpr size_t kHoldRoll = 55;
constexpr size_t kListRoll = 65;
constexpr size_t kPressRoll = 80;
constexpr size_t kDragRoll = 92;
constexpr size_t kWaitRoll = 95;
constexpr std::array<std::string_view, 5> kTexts = {"", "江湖", "12345678", "少侠🙂", "@@@@@@@@@@@@@@@@@@@@@@@@"};

bool ExitAsked() {
    return !screen::FindText(kExitQuestion).empty();
}

bool CanTap(const engine::Node& node) {
    return screen::TapProblem(node).empty();
}

/// Whether the node answers a press, a release or a click: a control that takes input, or a node that only listens,
/// such as an entry of a list or a button that repeats while held.
bool AnswersTaps(const engine::Node& node) {
    if (const auto* control = node.GetComponent<engine::Selectable>()) return control->TakesInput();
    return std::ranges::any_of(node.Components(), [](const std::unique_ptr<engine::Component>& component) {
        return component->ActiveAndEnabled() && (dynamic_cast<engine::PointerClickHandler*>(component.get()) ||
                                                 dynamic_cast<engine::PointerDownHandler*>(component.get()) ||
                                                 dynamic_cast<engine::PointerUpHandler*>(component.get()));
    });
}

/// Whether the node is dragged or scrolled: a list, a slider, a scrollbar or a node that follows the finger.
bool AnswersDrags(const engine::Node& node) {
    if (const auto* control = node.GetComponent<engine::Selectable>(); control && !control->TakesInput()) return false;
    return std::ranges::any_of(node.Components(), [](const std::unique_ptr<engine::Component>& component) {
        return component->ActiveAndEnabled() && (dynamic_cast<engine::DragHandler*>(component.get()) ||
                                                 dynamic_cast<engine::ScrollHandler*>(component.get()));
    });
}

/// Whether a press at the node's middle would reach it or something inside it, as a drag on a list lands on one of
/// its entries and goes on to the list.
bool CanDrag(const engine::Node& node) {
    for (const engine::Node* at = engine::input::Raycast(engine::input::CenterOf(node)); at; at = at->Parent()) {
        if (at == &node) return true;
    }
    return false;
}

/// The shown nodes that the player could reach now and that `answers` holds for, but for the yes to quitting.
template <typename Answers, typename Reaches>
std::vector<engine::Node*> Offered(Answers answers, Reaches reaches) {
    std::vector<engine::Node*> found;
    const bool exit_asked = ExitAsked();
    for (engine::Node* node : screen::ShownNodes()) {
        if (exit_asked && node->Name() == kYes) continue;
        if (answers(*node) && screen::Visible(*node) && reaches(*node)) found.push_back(node);
    }
    return found;
}

/// The controls that the player could tap now, but for the yes to quitting.
std::vector<engine::Node*> Controls() {
    return Offered(AnswersTaps, CanTap);
}

bool IsLeave(const engine::Node& node) {
    if (std::ranges::find(kLeaveNames, node.Name()) != kLeaveNames.end()) return true;
    return std::ranges::any_of(screen::Texts(), [&](const screen::ShownText& text) {
        return std::ranges::find(kLeaveTexts, text.text) != kLeaveTexts.end() &&
               (text.node == &node || text.node->Parent() == &node);
    });
}

}  // namespace

void Runner::Monkey(const Step& step) {
    std::mt19937_64 chance(engine::random::Below(UINT64_MAX));
    const auto below = [&](size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(chance); };
    const auto share = [&] { return std::uniform_real_distribution<float>(0, 1)(chance); };
    const auto anywhere = [&] {
        return engine::Vec2{share() * engine::kDesignSize.x, share() * engine::kDesignSize.y};
    };
    const auto play_for = [&](double seconds) {
        const double end = clock_.Seconds() + seconds;
        while (clock_.Seconds() < end) Frame();
    };
    const auto drag = [&](engine::Vec2 start, engine::Vec2 by, int frames) {
        Press(start);
        Frame();
        for (int frame = 1; frame <= frames; ++frame) {
            MoveTo(start + by * (static_cast<float>(frame) / static_cast<float>(frames)));
            Frame();
        }
        Release(start + by);
        Frame();
    };
    const auto any_way = [&] {
        return engine::Vec2{share() * 2 * kLongestDrag - kLongestDrag, share() * 2 * kLongestDrag - kLongestDrag};
    };

    for (int move = 1; move <= step.count; ++move) {
        if (move % kHomeCheckEvery == 0) FindHome(chance);
        if (ExitAsked() && DeclineExit()) continue;
        // While the question is up, a press anywhere else might be its yes: only its other controls are used.
        const size_t roll = ExitAsked() ? (below(2) == 0 ? kTapRoll - 1 : kWaitRoll) : below(kRolls);
        if (roll < kBackRoll) {
            engine::log::Info("monkey {}: back", move);
            Key(SDLK_ESCAPE);
        } else if (roll < kTapRoll) {
            const std::vector<engine::Node*> controls = Controls();
            if (controls.empty()) continue;
            engine::Node& control = *controls[below(controls.size())];
            // The tap may well destroy what was tapped.
            const bool field = control.GetComponent<engine::InputField>() != nullptr;
            engine::log::Info("monkey {}: tap {}", move, control.Path());
            Tap(control);
            if (field && engine::input::TextFieldFocused()) {
                const std::string_view text = kTexts[below(kTexts.size())];
                SDL_Event event{};
                event.type = SDL_TEXTINPUT;
                text.copy(event.text.text, std::min(text.size(), sizeof(event.text.text) - 1));
                Send(event);
                Frame();
            }
        } else if (roll < kHoldRoll) {
            // Held, as a button that repeats while pressed asks.
            const std::vector<engine::Node*> controls = Controls();
            if (controls.empty()) continue;
            const engine::Node& control = *controls[below(controls.size())];
            const engine::Vec2 point = engine::input::CenterOf(control);
            const double seconds = kLongestHold * share();
            engine::log::Info("monkey {}: hold {} for {:.2f} s", move, control.Path(), seconds);
            Press(point);
            play_for(seconds);
            Release(point);
            Frame();
        } else if (roll < kListRoll) {
            // A list scrolled, a slider slid, or something that follows the finger, dragged slowly or flicked.
            const std::vector<engine::Node*> lists = Offered(AnswersDrags, CanDrag);
            if (lists.empty()) continue;
            const engine::Node& list = *lists[below(lists.size())];
            const engine::Vec2 start = engine::input::CenterOf(list);
            if (below(kWheelOneIn) == 0) {
                const float notches = share() * 2 * kLongestWheel - kLongestWheel;
                engine::log::Info("monkey {}: wheel {} by {:.1f}", move, list.Path(), notches);
                MoveTo(start);
                engine::input::Wheel(start, {0, notches});
                Frame();
            } else {
                const engine::Vec2 by = any_way();
                const int frames = below(2) == 0 ? kFlickFrames : kDragFrames;
                engine::log::Info("monkey {}: drag {} by {:.0f},{:.0f} in {} frames", move, list.Path(), by.x, by.y,
                                  frames);
                drag(start, by, frames);
            }
        } else if (roll < kPressRoll) {
            const engine::Vec2 point = anywhere();
            engine::log::Info("monkey {}: press at {:.0f},{:.0f}", move, point.x, point.y);
            Press(point);
            Frame();
            Release(point);
            Frame();
        } else if (roll < kDragRoll) {
            const engine::Vec2 start = anywhere();
            const engine::Vec2 by = any_way();
            engine::log::Info("monkey {}: drag from {:.0f},{:.0f} by {:.0f},{:.0f}", move, start.x, start.y, by.x,
                              by.y);
            drag(start, by, kDragFrames);
        } else {
            const double seconds = kLongestWait * share();
            engine::log::Info("monkey {}: wait {:.2f} s", move, seconds);
            play_for(seconds);
        }
    }
    FindHome(chance);
}

bool Runner::DeclineExit() {
    for (engine::Node* no : screen::FindShown(kNo)) {
        if (CanTap(*no)) {
            Tap(*no);
            return true;
        }
    }
    return false;
}

void Runner::FindHome(std::mt19937_64& chance) {
    for (int move = 0; move < kLeaveMoves; ++move) {
        const std::vector<engine::Node*> home = screen::FindShown(kHome);
        if (!home.empty() && CanTap(*home.front())) {
            Tap(*home.front());
            return;
        }
        std::vector<engine::Node*> leaves = Controls();
        std::erase_if(leaves, [](engine::Node* node) { return !IsLeave(*node); });
        const std::string why = home.empty() ? "not shown" : screen::TapProblem(*home.front());
        if (ExitAsked() && DeclineExit()) {
            engine::log::Info("monkey on its way back ({}): no to quitting", why);
        } else if (leaves.empty()) {
            engine::log::Info("monkey on its way back ({}): back", why);
            Key(SDLK_ESCAPE);
        } else {
            const engine::Node& leave = *leaves[std::uniform_int_distribution<size_t>(0, leaves.size() - 1)(chance)];
            engine::log::Info("monkey on its way back ({}): tap {}", why, leave.Path());
            Tap(leave);
        }
        // Let a closing dialog finish its way out, and a mask that waits for something lift.
        for (int frame = 0; frame < kLeaveFrames; ++frame) Frame();
    }
    const std::vector<engine::Node*> home = screen::FindShown(kHome);
    const std::string why = home.empty() ? screen::WhyNotShown(kHome) : screen::TapProblem(*home.front());
    Fail(fmt::format("the monkey found no way back to the battle in {} moves (the battle's tab: {}):\n{}", kLeaveMoves,
                     why, screen::TextsOnScreen()));
}

}  // namespace playtest
