/*
 * Drives the game frame by frame and owns the services that run on the node tree. Step moves the
 * time on first, so that the later stages share one delta, and destroys doomed nodes after the
 * updates that may doom them. Hooks run when a node is destroyed, but buried memory is let go only
 * at the end of FinishDestruction.
 */
#include "engine/scene/world.h"

#include <stdexcept>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/contacts_2d.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/routine_runner.h"
#include "engine/tween/tween_runner.h"

namespace engine {
namespace {

constexpr double kLongestFrameSeconds = 1.0 / 3;

World* the_world = nullptr;

}  // namespace

World::World()
    : scenes_(root_),
      lifecycle_(std::make_unique<Lifecycle>()),
      routines_(std::make_unique<RoutineRunner>()),
      tweens_(std::make_unique<TweenRunner>()),
      contacts_(std::make_unique<Contacts2D>()),
      last_clock_seconds_(TheClock().Seconds()) {
    // A throw here leaves the first world registered, since the destructor of a half-built object
    // does not run.
    if (the_world) throw std::logic_error("there is a world already");
    the_world = this;
    root_.SetPlacement({.pivot = {0, 0}, .size_delta = kDesignSize});
    root_.active_in_hierarchy_ = true;
    for (const auto& child : root_.Children()) child->RefreshActive();
}

World::~World() {
    while (root_.ChildCount() > 0) root_.Child(0).DestroyNow();
    // Routines and tweens may hold things whose destructors still look for the world.
    routines_ = std::make_unique<RoutineRunner>();
    tweens_ = std::make_unique<TweenRunner>();
    // This calls Sweep on routines_, so the runner was replaced above and not merely reset.
    FinishDestruction();
    the_world = nullptr;
}

void World::Step() {
    AdvanceTime();
    log::Guard("Beginning the frame failed", frame_started);
    scenes_.OpenPending();
    lifecycle_->RunStarts();

    // Steps are counted against the total game time, so a remainder carries over: at 0.05 seconds
    // 2 steps are due, at 0.07 a third.
    for (const auto due = static_cast<int64_t>(time_.game_seconds / kFixedStepSeconds); fixed_steps_ < due;
         ++fixed_steps_) {
        lifecycle_->RunFixedUpdates();
        contacts_->Step();
    }
    lifecycle_->RunUpdates();
    routines_->Step();
    tweens_->Step(time_.delta);
    lifecycle_->RunStarts();
    lifecycle_->RunLateUpdates();
    lifecycle_->RunStarts();

    FinishDestruction();
    log::Guard("Laying out the frame failed", before_draw);
}

// The mark moves to now even when the delta is cut, so the rest of a stall is dropped: 2 seconds
// count as a third of one. A clock that went back gives 0.
void World::AdvanceTime() {
    const double now = TheClock().Seconds();
    const double delta = std::clamp(now - std::exchange(last_clock_seconds_, now), 0.0, kLongestFrameSeconds);
    time_ = {time_.frame + 1, static_cast<float>(delta), time_.game_seconds + delta};
}

// The loop goes by index because doomed_ may grow and move its storage meanwhile. The buried list
// is swapped out before it is cleared, so a destructor that buries more fills a fresh list, which
// the next round empties.
void World::FinishDestruction() {
    // A destroy hook may doom further nodes.
    for (size_t i = 0; i < doomed_.size(); ++i) {
        if (Node* node = doomed_[i].Get()) node->DestroyNow();
    }
    doomed_.clear();

    // A routine's locals unwind while its owner's memory is still there.
    routines_->Sweep();
    while (!buried_.empty()) std::exchange(buried_, {}).clear();
}

void World::SetForeground(bool foreground) {
    if (std::exchange(foreground_, foreground) == foreground) return;
    if (foreground) {
        // Without this the next Step would count time spent away, up to kLongestFrameSeconds.
        last_clock_seconds_ = TheClock().Seconds();
        Lifecycle::Pause(root_, false);
        Lifecycle::Focus(root_, true);
    } else {
        Lifecycle::Focus(root_, false);
        Lifecycle::Pause(root_, true);
    }
}

void World::NotifyQuit() {
    Lifecycle::Quit(root_);
}

World& TheWorld() {
    if (!the_world) throw std::logic_error("there is no world");
    return *the_world;
}

}  // namespace engine
