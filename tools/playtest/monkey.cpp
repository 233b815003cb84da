#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <random>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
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
/// How often the way home is checked, in moves.
constexpr int kHomeCheckEvery = 500;
constexpr double kLongestWait = 4;
constexpr std::array<std::string_view, 5> kTexts = {"", "江湖", "12345678", "少侠🙂", "@@@@@@@@@@@@@@@@@@@@@@@@"};

bool ExitAsked() {
    return !screen::FindText(kExitQuestion).empty();
}

bool CanTap(const engine::Node& node) {
    return screen::TapProblem(node).empty();
}

/// The controls that the player could use now, but for the yes to quitting.
std::vector<engine::Node*> Controls() {
    std::vector<engine::Node*> controls;
    const bool exit_asked = ExitAsked();
    for (engine::Node* node : screen::ShownNodes()) {
        if (exit_asked && node->Name() == kYes) continue;
        const auto* control = node->GetComponent<engine::Selectable>();
        if (control && control->TakesInput() && screen::Visible(*node) && CanTap(*node)) controls.push_back(node);
    }
    return controls;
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
    for (int move = 1; move <= step.count; ++move) {
        if (move % kHomeCheckEvery == 0) FindHome(chance);
        if (ExitAsked() && DeclineExit()) continue;
        const std::vector<engine::Node*> controls = Controls();
        // While the question is up, a tap anywhere might be its yes.
        const size_t roll = ExitAsked() ? (below(2) == 0 ? 30 : 95) : below(100);
        if (roll < 3) {
            Key(SDLK_ESCAPE);
        } else if (roll < 60 && !controls.empty()) {
            engine::Node& control = *controls[below(controls.size())];
            // The tap may well destroy what was tapped.
            const bool field = control.GetComponent<engine::InputField>() != nullptr;
            Tap(control);
            if (field && engine::input::TextFieldFocused()) {
                const std::string_view text = kTexts[below(kTexts.size())];
                SDL_Event event{};
                event.type = SDL_TEXTINPUT;
                text.copy(event.text.text, std::min(text.size(), sizeof(event.text.text) - 1));
                Send(event);
                Frame();
            }
        } else if (roll < 80) {
            const engine::Vec2 point{static_cast<float>(below(static_cast<size_t>(engine::kDesignSize.x))),
                                     static_cast<float>(below(static_cast<size_t>(engine::kDesignSize.y)))};
            Press(point);
            Frame();
            Release(point);
            Frame();
        } else if (roll < 92) {
            const engine::Vec2 start{static_cast<float>(below(static_cast<size_t>(engine::kDesignSize.x))),
                                     static_cast<float>(below(static_cast<size_t>(engine::kDesignSize.y)))};
            const engine::Vec2 move_by{static_cast<float>(below(801)) - 400, static_cast<float>(below(801)) - 400};
            Press(start);
            Frame();
            for (int frame = 1; frame <= kDragFrames; ++frame) {
                MoveTo(start + move_by * (static_cast<float>(frame) / kDragFrames));
                Frame();
            }
            Release(start + move_by);
            Frame();
        } else {
            const double end = clock_.Seconds() + kLongestWait * std::uniform_real_distribution<>(0, 1)(chance);
            while (clock_.Seconds() < end) Frame();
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
        if (ExitAsked() && DeclineExit()) {
            continue;
        }
        if (leaves.empty()) {
            Key(SDLK_ESCAPE);
        } else {
            Tap(*leaves[std::uniform_int_distribution<size_t>(0, leaves.size() - 1)(chance)]);
        }
        // Let a closing dialog finish its way out.
        for (int frame = 0; frame < 30; ++frame) Frame();
    }
    Fail(fmt::format("the monkey found no way back to the battle in {} moves:\n{}", kLeaveMoves,
                     screen::TextsOnScreen()));
}

}  // namespace playtest
