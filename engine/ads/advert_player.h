#pragma once

#include <functional>

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}  // namespace engine

namespace engine::ads {

/// The advert that both networks show: a full-screen placeholder with a countdown and a button that skips it while the
/// countdown runs and closes it afterwards. Main thread only.
class AdvertPlayer final : public Component {
public:
    enum class Moment { Shown, Completed, Skipped, Closed };
    using Report = std::function<void(Moment)>;

    static constexpr float kSeconds = 5;

    /// Over everything, on a node that survives a change of scene. `report` hears each moment once, in order.
    static AdvertPlayer& Show(Report report, float seconds = kSeconds);

    /// Seconds left; 0 once the advert is complete.
    float Remaining() const;
    bool Complete() const { return complete_; }
    /// What the button does: skip, or close once complete.
    void Press();

protected:
    void Start() override;
    void Update() override;

private:
    void Close();

    Report report_;
    Handle<Text> countdown_;
    Handle<Text> label_;
    double end_ = 0;
    bool complete_ = false;
    bool closed_ = false;
};

}  // namespace engine::ads
