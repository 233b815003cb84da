#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "tools/playtest/log_watch.h"
#include "tools/playtest/script.h"

union SDL_Event;

namespace engine {
class MainLoop;
class Node;
class VirtualClock;
}  // namespace engine

namespace playtest {

class ServiceFront;

/// Why a script failed, with the line it failed at; 0 when it was before the first step or after the last.
struct Failure {
    int line = 0;
    std::string message;
};

/// Plays the steps of a script on a game that runs in a headless main loop on a virtual clock, as fast as it can. Each
/// frame waits for the transfers under way, so the clock stands still during them.
class Runner {
public:
    /// How long `wait-for` and `wait-text` wait, until a `timeout` step says otherwise.
    static constexpr double kDefaultLimitSeconds = 30;
    /// The frames that a drag takes from its press to its release.
    static constexpr int kDragFrames = 12;

    Runner(engine::MainLoop& loop, engine::VirtualClock& clock, LogWatch& log);

    /// When a step fails, a shot of the screen goes to `file`, and the message says so. None by default.
    void ShootFailuresTo(std::filesystem::path file) { failure_shot_ = std::move(file); }
    /// The size of the shots, in pixels: the window's, in which the design screen is fitted with bars as the game's
    /// own window shows it. The design screen's by default.
    void ShootAt(int width, int height) { shot_size_ = {width, height}; }

    /// The front before the service that the game talks to, which `service` steps put in a mood. None by default, and
    /// those steps then fail.
    void FrontTheServiceWith(ServiceFront& front) { front_ = &front; }

    /// Runs the steps, then quits the game as closing its window would. Empty when every step passed and nothing
    /// unexpected was logged.
    std::optional<Failure> Run(const std::vector<Step>& steps);

private:
    void Do(const Step& step);

    /// One frame of the game. Fails when the game has ended or logged what the script did not expect.
    void Frame();
    void CheckLog();
    /// After a frame drawn in parts, fails where drawing it whole shows otherwise.
    void CheckRedraw();
    [[noreturn]] void Fail(const std::string& message) const;

    /// The one node at the end of `path` that the player could tap.
    engine::Node& Reachable(const std::string& path) const;
    engine::Node& ReachableText(const std::string& text) const;

    void Send(const SDL_Event& event);
    void Press(engine::Vec2 point);
    void MoveTo(engine::Vec2 point);
    void Release(engine::Vec2 point);
    /// The left button going down or up where the pointer is.
    void Button(uint32_t type);
    void Key(int key, int modifiers = 0);
    void Tap(const engine::Node& node);
    void Type(const Step& step);
    void Drag(const Step& step);
    /// `step.count` random moves, then the way back to the battle. Fails where the screen cannot be left.
    void Monkey(const Step& step);
    /// Taps the no of the question of quitting; false when it cannot be tapped now.
    bool DeclineExit();
    void FindHome(std::mt19937_64& chance);

    /// Plays until `done` holds; false once the limit has passed without.
    template <typename Done>
    bool PlayUntil(Done done);

    /// Whole pixels: the window's size as the shots take it.
    struct ShotSize {
        int width = static_cast<int>(engine::kDesignSize.x);
        int height = static_cast<int>(engine::kDesignSize.y);
    };

    /// A shot of the screen at the size of the shots.
    bool Shoot(const std::filesystem::path& file);

    engine::MainLoop& loop_;
    ShotSize shot_size_;
    engine::VirtualClock& clock_;
    LogWatch& log_;
    const Step* step_ = nullptr;
    double limit_seconds_ = kDefaultLimitSeconds;
    std::filesystem::path failure_shot_;
    ServiceFront* front_ = nullptr;
    engine::Vec2 pointer_;
    bool check_redraw_ = false;
};

}  // namespace playtest
