#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"

namespace engine {

class Contacts2D;
class Lifecycle;
class RoutineRunner;
class TweenRunner;

constexpr float kFixedStepSeconds = 0.02F;

/// Game time: the sum of the frames' lengths. It stands still in the background; TheClock() does not.
struct FrameTime {
    int64_t frame = 0;
    /// The length of this frame. After a stall it is cut short, so that nothing jumps.
    float delta = 0;
    double game_seconds = 0;
};

/// The tree of nodes and everything that runs on it. There is one at a time, and TheWorld() finds it.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    /// Destroys all nodes, with their hooks.
    ~World();

    /// The whole screen, with its origin in the lower left corner.
    Node& Root() { return root_; }
    Scenes& GetScenes() { return scenes_; }
    const FrameTime& Time() const { return time_; }

    /// One frame, as long as the clock has moved since the last: a pending change of scene, starts, fixed steps
    /// (each with its 2D contacts), updates, routines, tweens, late updates, destruction, and last `before_draw`.
    void Step();

    /// Runs the focus and pause hooks when this is a change. The time spent in the background is no game time.
    void SetForeground(bool foreground);
    bool Foreground() const { return foreground_; }
    /// Runs the quit hooks.
    void NotifyQuit();

    /// For the engine's services: raised first and last in every frame.
    Event<> frame_started;
    Event<> before_draw;

    // For the engine's own use.
    Lifecycle& Hooks() { return *lifecycle_; }
    RoutineRunner& Routines() { return *routines_; }
    TweenRunner& Tweens() { return *tweens_; }
    Contacts2D& Contacts() { return *contacts_; }
    void DestroyLater(Node& node) { doomed_.emplace_back(node); }
    /// Keeps the memory of something destroyed until the frame ends, since a caller may still be inside it.
    void Bury(std::unique_ptr<Object> object) { buried_.push_back(std::move(object)); }

private:
    void AdvanceTime();
    void FinishDestruction();

    Node root_{""};
    Scenes scenes_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<Contacts2D> contacts_;
    std::vector<Handle<Node>> doomed_;
    std::vector<std::unique_ptr<Object>> buried_;

    FrameTime time_;
    double last_clock_seconds_;
    int64_t fixed_steps_ = 0;
    bool foreground_ = true;
};

/// Throws std::logic_error when there is none.
World& TheWorld();

inline const FrameTime& Time() {
    return TheWorld().Time();
}

inline Scenes& TheScenes() {
    return TheWorld().GetScenes();
}

}  // namespace engine
