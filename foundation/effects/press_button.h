#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

/// A button that repeats while it is held: `press` runs at once, and again each time more than `gapMills` have
/// passed, each run with a short punch of the scale.
class BtnPress final : public engine::Component {
public:
    void OnPressStart(std::function<void()> action, int64_t gap) {
        press = std::move(action);
        gapMills = gap;
    }
    void PressOff() { onpree = false; }
    /// On release; a drop onto the button ends the hold without it.
    void OnPressCancel(std::function<void()> action) { up = std::move(action); }
    void OnPreeDown(std::function<void()> action) { down = std::move(action); }
    /// Lets go, and binds the pointer afresh.
    void ResetEvent();

    bool Held() const { return onpree; }
    int64_t GapMills() const { return gapMills; }

private:
    /// `<BtnPress gap="300"/>`: the milliseconds between repeats.
    void Configure(const engine::Fields& fields) override;
    void Awake() override;
    void Update() override;
    void Bind();

    std::function<void()> press;
    std::function<void()> up;
    std::function<void()> down;
    int64_t gapMills = 0;
    bool onpree = false;
    engine::Vec2 oldScale{1, 1};
    int64_t last = 0;
};
