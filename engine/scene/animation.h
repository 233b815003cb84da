#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// A call by name at a time of a clip.
struct AnimationEvent {
    /// Seconds from the start of the clip.
    float time = 0;
    std::string functionName;

    bool operator==(const AnimationEvent&) const = default;
};

/// A timed piece of animation and the events that fire as it plays.
struct AnimationClip {
    std::string name;
    /// Seconds.
    float length = 1;
    bool loop = false;
    /// In order of time; events of one time in the order they were added.
    std::vector<AnimationEvent> events;

    void AddEvent(AnimationEvent event);
};
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

/// Plays one clip at a time on its node, in game time, and calls the receiver named by each event whose time the
/// clip passes: an event at a time from the last frame's, excluded, to this frame's, included, and one at 0 when the
/// clip starts or comes round again. A looping clip comes round for ever; another stops at its end. An event without
/// a receiver is logged. A receiver may play, stop or destroy.
class Animation final : public Component {
public:
    using Receiver = std::function<void()>;

    /// Replaces the receiver of that name; an empty one takes it away.
    void SetReceiver(const std::string& functionName, Receiver receiver);
    /// From the start.
    void Play(AnimationClipPtr clip);
    void Stop();

    bool IsPlaying() const { return clip_ != nullptr; }
    const AnimationClipPtr& Clip() const { return clip_; }
    /// Seconds into the present pass.
    float Time() const { return time_; }

private:
    void Update() override;
    /// Calls the events in (`from`, `to`], or [`from`, `to`] when `from_included`. False once a receiver changed what
    /// plays.
    bool Fire(float from, float to, bool from_included);

    std::map<std::string, Receiver, std::less<>> receivers_;
    AnimationClipPtr clip_;
    float time_ = 0;
    /// The clip has started or come round, and its events at 0 are due.
    bool at_start_ = false;
    /// Counts the clips played, so that a pass can tell that a receiver played another.
    uint64_t played_ = 0;
};

}  // namespace engine
