/*
 * Update cuts the time a frame covers into passes of the clip and hands each to Fire, which calls
 * the receivers of the events in it. A receiver may end the component or change the clip, so after
 * calling one both ask the Owner first, then compare played_ with its value at the start. A
 * mismatch abandons the rest of the frame's work.
 */
#include "engine/scene/animation.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

const ComponentType<Animation> kType("Animation");

}  // namespace

void AnimationClip::AddEvent(AnimationEvent event) {
    // Upper bound places the event after those of equal time: 0.5 added to 0.2, 0.5, 0.9 goes in
    // before 0.9.
    const auto later = std::ranges::upper_bound(events, event.time, {}, &AnimationEvent::time);
    events.insert(later, std::move(event));
}

void Animation::SetReceiver(const std::string& functionName, Receiver receiver) {
    if (receiver) {
        receivers_[functionName] = std::move(receiver);
    } else {
        receivers_.erase(functionName);
    }
}

void Animation::Play(AnimationClipPtr clip) {
    clip_ = std::move(clip);
    time_ = 0;
    at_start_ = true;
    ++played_;
}

void Animation::Stop() {
    clip_ = nullptr;
    time_ = 0;
    at_start_ = false;
    ++played_;
}

void Animation::Update() {
    if (!clip_) return;
    const Owner self(this);
    const uint64_t playing = played_;
    float from = time_;
    float to = time_ + engine::Time().delta;
    const float length = std::max(clip_->length, 0.0F);
    // A looping clip may come round more than once in a long frame.
    while (to >= length && clip_->loop && length > 0) {
        // With length 1, from 0.9 and to 2.3, this fires (0.9, 1], then [0, 1], and leaves [0,
        // 0.3] to the call after the loop.
        if (!Fire(from, length, std::exchange(at_start_, false))) return;
        if (self.Ended() || played_ != playing) return;
        to -= length;
        from = 0;
        at_start_ = true;
    }
    if (to >= length && !clip_->loop) {
        // Stops only if no receiver changed what plays, or it would cut off a clip that one has
        // just begun.
        if (Fire(from, length, std::exchange(at_start_, false)) && !self.Ended() && played_ == playing) Stop();
        return;
    }
    // The exchange clears at_start_ before any receiver runs, so a Play made by one can set it
    // again.
    if (!Fire(from, to, std::exchange(at_start_, false)) || self.Ended()) return;
    time_ = to;
}

bool Animation::Fire(float from, float to, bool from_included) {
    const Owner self(this);
    const uint64_t playing = played_;
    // A copy, since a receiver may change the clip's events.
    const std::vector<AnimationEvent> events = clip_->events;
    for (const AnimationEvent& event : events) {
        if (event.time > to || event.time < from || (event.time == from && !from_included)) continue;
        const auto found = receivers_.find(event.functionName);
        if (found == receivers_.end()) {
            log::Warning("The animation event {} at {}s of {} has no receiver", event.functionName, event.time,
                         clip_->name);
            continue;
        }
        // A copy, since the receiver may replace or erase its own entry while it runs.
        const Receiver receiver = found->second;
        log::Guard("animation event", receiver);
        if (self.Ended() || played_ != playing) return false;
    }
    return true;
}

}  // namespace engine
