/*
 * Plays a script's steps against the running game by feeding its loop made-up SDL events and
 * running frames one after another on the virtual clock. Run takes the steps in order and hands
 * each to Do, whose helpers look a node up, send pointer, key or text events at it and let Frame
 * pass the game's time. Every problem leaves by exception: Fail throws StepFailed, Frame throws
 * GameEnded, and Run turns both into its result. The unexpected log lines are looked for after
 * each frame and each step, so a failure is pinned to the step that was being played.
 */
#include "tools/playtest/runner.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/platform/main_loop.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/web/request.h"
#include "tools/playtest/disk_seam.h"
#include "tools/playtest/screen.h"
#include "tools/playtest/service_front.h"

namespace playtest {
namespace {

/// A step fails by throwing it; Run adds the line and what was on the screen.
struct StepFailed {
    std::string message;
};

/// The game quit by itself, as when the player confirms an exit.
struct GameEnded {};

constexpr double kMicrosPerSecond = 1e6;

/// Less than a frame, so that rounding never adds one.
constexpr double kTimeSlack = 1e-4;

/// SDL carries typed text in pieces of at most this many bytes, with room for the terminating zero.
constexpr size_t kTextPiece = sizeof(SDL_TextInputEvent::text) - 1;

std::string Quoted(std::string_view text) {
    return fmt::format("\"{}\"", text);
}

/// The start of `text` that fits a piece, cut between characters.
size_t PieceLength(std::string_view text) {
    if (text.size() <= kTextPiece) return text.size();
    // The byte at the cut is the first one left out, so the cut moves back while that byte
    // continues a UTF-8 character. With SDL2's 31 usable bytes and three-byte characters, byte 31
    // is the second of the character that starts at 30, so the piece ends at 30 and holds ten
    // whole characters.
    size_t length = kTextPiece;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return length;
}

}  // namespace

Runner::Runner(engine::MainLoop& loop, engine::VirtualClock& clock, LogWatch& log)
    : loop_(loop), clock_(clock), log_(log) {}

std::optional<Failure> Runner::Run(const std::vector<Step>& steps) {
    try {
        // What the game logged as it opened its profile is checked after the first step, so that a script can
        // expect it, such as a store found damaged.
        for (const Step& step : steps) {
            // Set before the step is played, since the report reads its source and line from here.
            step_ = &step;
            // StepFailed does not derive from std::exception, so one thrown by Do passes both
            // handlers below untouched. One thrown by a handler is not caught by its neighbour
            // either, and both reach the outer catch.
            try {
                Do(step);
            } catch (const GameEnded&) {
                // A script may end by quitting the game, but nothing may follow the quit.
                const int exit_code = engine::app::ExitCode().value_or(0);
                if (&step != &steps.back() || exit_code != 0) {
                    Fail(fmt::format("the game ended, with exit code {}", exit_code));
                }
            } catch (const std::exception& error) {
                // Such as a shot's folder that cannot be made.
                Fail(error.what());
            }
            // Covers the steps that run no frame, and the frame that ended the game, which Frame
            // leaves before its own look at the log.
            CheckLog();
        }
    } catch (const StepFailed& failed) {
        const std::string where = step_ ? fmt::format("{}: ", step_->source) : std::string("at start-up: ");
        std::string message = fmt::format("{}{}\nOn the screen at {:.2f} s:\n{}", where, failed.message,
                                          engine::TheWorld().Time().game_seconds, screen::TextsOnScreen());
        // A loop that has ended is not asked for a picture, and the message names the file only
        // once it has been written.
        if (!failure_shot_.empty() && !loop_.Ended() && Shoot(failure_shot_)) {
            message += "\nThe screen is shown in " + failure_shot_.string();
        }
        return Failure{step_ ? step_->line : 0, std::move(message)};
    }

    // The end of the script closes the game's window, unless the game has already quit.
    step_ = nullptr;
    if (!loop_.Ended()) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        loop_.Handle(quit);
        // Frame is not used here, because it would throw GameEnded on the very end that is wanted
        // and stop at the first unexpected line.
        while (loop_.RunFrame()) {
        }
    }
    // What the quit hooks sent should arrive while the service is still there.
    engine::web::WaitForTransfers();
    if (std::optional<std::string> line = log_.TakeUnexpected()) {
        return Failure{0, "as the game quit, it logged an unexpected " + *line};
    }
    // Asked last, because quitting may still log a line that the script expects. The failure
    // points at the line of the expectation, not at the last step.
    if (const auto unmet = log_.Unmet()) {
        return Failure{unmet->line,
                       unmet->whole
                           ? fmt::format("expect-log-line {}: nothing logged was {}", unmet->part, Quoted(unmet->part))
                           : fmt::format("expect-log {}: nothing logged held {}", unmet->part, Quoted(unmet->part))};
    }
    return std::nullopt;
}

void Runner::Do(const Step& step) {
    using Kind = Step::Kind;
    switch (step.kind) {
        case Kind::Tap: Tap(Reachable(step.target)); break;
        case Kind::TapText: Tap(ReachableText(step.target)); break;
        case Kind::Drag: Drag(step); break;
        case Kind::Type: Type(step); break;
        case Kind::Back: Key(SDLK_ESCAPE); break;
        case Kind::Wait: {
            // From a clock at 10 s, a wait of 2 s ends at 11.9999, so a reading of 11.99999 after
            // many added frames already counts as done. A wait of 0 runs no frame.
            const double end = clock_.Seconds() + step.seconds - kTimeSlack;
            while (clock_.Seconds() < end) Frame();
            break;
        }
        case Kind::WaitFor: {
            // Being among the shown nodes is not enough: one of the matches must also be visible.
            // It need not be free to tap, which Reachable checks when a later step uses it.
            const auto shown = [&] {
                return std::ranges::any_of(screen::FindShown(step.target),
                                           [](const engine::Node* node) { return screen::Visible(*node); });
            };
            if (!PlayUntil(shown))
                Fail(
                    fmt::format("nothing was shown within {} s: {}", limit_seconds_, screen::WhyNotShown(step.target)));
            break;
        }
        case Kind::WaitText:
            if (!PlayUntil([&] { return !screen::FindText(step.target).empty(); })) {
                Fail(fmt::format("{} was not shown within {} s", Quoted(step.target), limit_seconds_));
            }
            break;
        case Kind::WaitGone:
            if (!PlayUntil([&] { return screen::FindText(step.target).empty(); })) {
                Fail(fmt::format("{} was still shown after {} s", Quoted(step.target), limit_seconds_));
            }
            break;
        // Success is the GameEnded that Frame throws through PlayUntil, which Run accepts only
        // from the last step and with exit code 0.
        case Kind::WaitQuit:
            // The quit ends the run from within a frame; a game still running at the limit did not quit.
            PlayUntil([] { return false; });
            Fail(fmt::format("the game was still running after {} s", limit_seconds_));
            break;
        case Kind::Away: {
            SDL_Event window{};
            window.type = SDL_WINDOWEVENT;
            window.window.event = SDL_WINDOWEVENT_MINIMIZED;
            Send(window);
            // What the game sent on being minimised is settled before the time jumps. The clock
            // then moves in one go with no frame run, so the game meets the whole absence at once
            // when it is restored.
            engine::web::WaitForTransfers();
            clock_.Advance(step.seconds);
            window.window.event = SDL_WINDOWEVENT_RESTORED;
            Send(window);
            Frame();
            break;
        }
        case Kind::ExpectText:
            if (screen::FindText(step.target).empty()) Fail(fmt::format("{} is not shown", Quoted(step.target)));
            break;
        case Kind::ExpectNoText:
            if (const auto found = screen::FindText(step.target); !found.empty()) {
                Fail(fmt::format("{} is shown at {}", Quoted(found.front().text), found.front().node->Path()));
            }
            break;
        // This only registers the expectation, and Run asks at the very end whether it was met. It
        // has to stand before the step that causes the line, as the frame that logs it would
        // otherwise fail first; only what was logged while the game opened can wait for the first
        // step.
        case Kind::ExpectLog: log_.Expect(step.target, step.line); break;
        case Kind::ExpectLogLine: log_.Expect(step.target, step.line, true); break;
        // Holds for the waiting steps after it, until another such step changes it.
        case Kind::Timeout: limit_seconds_ = step.seconds; break;
        case Kind::Shot: {
            const std::filesystem::path file = step.target;
            if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
            if (!Shoot(file)) Fail("the screenshot could not be written to " + step.target);
            break;
        }
        case Kind::Tree: std::cout << fmt::format("line {}: tree\n{}", step.line, screen::Tree()) << std::flush; break;
        case Kind::Monkey: Monkey(step); break;
        case Kind::Clock:
            // The calendar alone, as the user of a device can set it: what runs by the steady clock goes on.
            clock_.SetUnixMicros(clock_.UnixMicros() + std::llround(step.seconds * kMicrosPerSecond));
            Frame();
            break;
        case Kind::Disk:
            disk::SetFull(step.target == "full");
            Frame();
            break;
        case Kind::Service:
            // Fail does not return, so the front is there for the lines below.
            if (!front_) Fail("only the playtest's own service can be put in a mood");
            // What is on its way gets there first.
            engine::web::WaitForTransfers();
            front_->SetMood(step.target);
            Frame();
            break;
        case Kind::CheckRedraw: check_redraw_ = step.target == "on"; break;
        // SplitRuns takes these kinds out and applies them while it sets up a run, so a step that
        // gets here did not pass through it.
        case Kind::Save:
        case Kind::Server:
        case Kind::Device:
        case Kind::Size:
        case Kind::Restart: Fail("this step is only taken between runs of the game"); break;
    }
}

bool Runner::Shoot(const std::filesystem::path& file) {
    return loop_.Screenshot(file, shot_size_.width, shot_size_.height);
}

// One frame of the game, and the way steps let its time pass. Waiting for the transfers first
// means that a frame does not depend on how fast the service answers in real time. May throw
// GameEnded or StepFailed, so code after a call may not run.
void Runner::Frame() {
    engine::web::WaitForTransfers();
    if (!loop_.RunFrame()) throw GameEnded{};
    CheckLog();
    if (check_redraw_) CheckRedraw();
}

void Runner::CheckRedraw() {
    engine::Renderer& renderer = loop_.GetRenderer();
    // The damage goes first: the check leaves the frame drawn whole.
    const std::vector<engine::Renderer::Clip> damage = renderer.LastFrame().damage;
    const std::optional<engine::Renderer::Clip> differs = renderer.CheckPartialFrame();
    if (!differs) return;
    std::string drawn;
    for (const engine::Renderer::Clip& rect : damage) {
        drawn += fmt::format(" {}×{} at ({}, {})", rect.w, rect.h, rect.x, rect.y);
    }
    Fail(
        fmt::format("at {:.3f} s the frame drawn in parts differs from the whole one within {}×{} at ({}, {}); it "
                    "drew anew{}",
                    clock_.Seconds(), differs->w, differs->h, differs->x, differs->y, drawn));
}

// Taking the line also empties the log's list, so what is reported once does not come up again.
void Runner::CheckLog() {
    if (std::optional<std::string> line = log_.TakeUnexpected()) Fail("the game logged an unexpected " + *line);
}

// Always throws, and callers lean on that: Reachable, for one, takes the front of a list right
// after failing on an empty one. It belongs under Run, which catches what it throws.
void Runner::Fail(const std::string& message) const {
    throw StepFailed{message};
}

// The condition is tried before the first frame, so one that already holds costs no time, and
// again after the last frame before the limit is looked at. False means that the limit passed on
// the game's clock.
template <typename Done>
bool Runner::PlayUntil(Done done) {
    const double end = clock_.Seconds() + limit_seconds_;
    while (!done()) {
        if (clock_.Seconds() >= end) return false;
        Frame();
    }
    return true;
}

// Matches that cannot be tapped do not count towards ambiguity. Of three nodes with this path
// ending, two of them covered, the third is taken; with two free, the step fails and lists both.
engine::Node& Runner::Reachable(const std::string& path) const {
    const std::vector<engine::Node*> found = screen::FindShown(path);
    if (found.empty()) Fail(screen::WhyNotShown(path));
    std::vector<engine::Node*> reachable;
    for (engine::Node* node : found) {
        if (screen::TapProblem(*node).empty()) reachable.push_back(node);
    }
    if (reachable.empty()) {
        Fail(fmt::format("{} is {}", found.front()->Path(), screen::TapProblem(*found.front())));
    }
    if (reachable.size() > 1) {
        std::string paths;
        for (const engine::Node* node : reachable) paths += "\n  " + node->Path();
        Fail(fmt::format("{} nodes end in {}; give more of the path:{}", reachable.size(), path, paths));
    }
    return *reachable.front();
}

engine::Node& Runner::ReachableText(const std::string& text) const {
    const std::vector<screen::ShownText> found = screen::FindText(text);
    if (found.empty()) Fail(fmt::format("{} is not shown", Quoted(text)));
    // Exact matches come first, and are preferred to texts that only hold it.
    const bool exact = found.front().text == text;
    std::vector<engine::Node*> reachable;
    for (const screen::ShownText& shown : found) {
        // With "OK" asked for, and both "OK" and "OK, go" shown, only the first is considered.
        // Should it be covered, the step fails and does not fall back on the longer text.
        if ((shown.text == text) != exact) continue;
        if (screen::TapProblem(*shown.node).empty()) reachable.push_back(shown.node);
    }
    if (reachable.empty()) {
        engine::Node& first = *found.front().node;
        Fail(fmt::format("{} at {} is {}", Quoted(found.front().text), first.Path(), screen::TapProblem(first)));
    }
    if (reachable.size() > 1) {
        std::string paths;
        for (const engine::Node* node : reachable) paths += "\n  " + node->Path();
        Fail(fmt::format("{} is shown {} times; tap one by its path:{}", Quoted(text), reachable.size(), paths));
    }
    return *reachable.front();
}

void Runner::Send(const SDL_Event& event) {
    loop_.Handle(event);
}

// Takes design units and sends whole pixels of the window. The pixel position is kept in pointer_,
// where Button finds it, so a button event lands where the last move went.
void Runner::MoveTo(engine::Vec2 point) {
    pointer_ = loop_.GetRenderer().View().ToPixels(point);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<int>(std::lround(pointer_.x));
    event.motion.y = static_cast<int>(std::lround(pointer_.y));
    Send(event);
}

void Runner::Press(engine::Vec2 point) {
    MoveTo(point);
    Button(SDL_MOUSEBUTTONDOWN);
}

void Runner::Release(engine::Vec2 point) {
    MoveTo(point);
    Button(SDL_MOUSEBUTTONUP);
}

void Runner::Button(uint32_t type) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(std::lround(pointer_.x));
    event.button.y = static_cast<int>(std::lround(pointer_.y));
    Send(event);
}

// Down and up each get a frame, so the game sees the key held for one. If the first frame ends the
// game, the release is not sent.
void Runner::Key(int key, int modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = static_cast<Uint16>(modifiers);
    Send(event);
    Frame();
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    Send(event);
    Frame();
}

// The centre is worked out once, before any frame runs, because the game may move or destroy the
// node in answer to the press.
void Runner::Tap(const engine::Node& node) {
    const engine::Vec2 center = engine::input::CenterOf(node);
    Press(center);
    Frame();
    Release(center);
    Frame();
}

void Runner::Drag(const Step& step) {
    const engine::Vec2 start = engine::input::CenterOf(Reachable(step.target));
    const engine::Vec2 move{static_cast<float>(step.dx), static_cast<float>(step.dy)};
    Press(start);
    Frame();
    // The last round moves by the full distance and runs a frame there, so the release adds no
    // movement of its own.
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        MoveTo(start + move * (static_cast<float>(frame) / kDragFrames));
        Frame();
    }
    Release(start + move);
    Frame();
}

void Runner::Type(const Step& step) {
    engine::Node& field = Reachable(step.target);
    Tap(field);
    if (!engine::input::TextFieldFocused())
        Fail(fmt::format("{} took no text: tapping it focused no text field", field.Path()));
    // Selects what the field holds, so that the new text replaces it. An empty text sends no text
    // event that could do so, hence the backspace.
    Key(SDLK_a, KMOD_LCTRL);
    if (step.text.empty()) Key(SDLK_BACKSPACE);
    // The pieces are sent back to back and share the one frame after the loop. Seventy plain
    // letters go as 31, 31 and 8.
    for (std::string_view rest = step.text; !rest.empty();) {
        const size_t length = PieceLength(rest);
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        rest.substr(0, length).copy(event.text.text, length);
        Send(event);
        rest.remove_prefix(length);
    }
    Frame();
}

}  // namespace playtest
