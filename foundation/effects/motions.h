#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

// Small motions that screens put on their nodes. The screen is flat, so only turns about z and moves along x and y
// take effect; the other axes' switches are kept for the screens that set them.

/// A line from one point to another: the node is stretched between them and turned along, its first child kept
/// upright.
class RootMark final : public engine::Component {
public:
    void SetStartPoint(engine::Vec2 point) { startPoint = point; }
    void SetEndPoint(engine::Vec2 point) { endPoint = point; }
    void FlashPosition();

private:
    /// `<RootMark start="0 0" end="3 4"/>`
    void Configure(const engine::Fields& fields) override;

    engine::Vec2 startPoint;
    engine::Vec2 endPoint;
};

/// Drifts back and forth on the chosen axes, forever, and holds still while disabled.
class Floating final : public engine::Component {
public:
    bool x = false;
    bool y = false;
    bool z = false;
    int gap = 10;
    float time = 1;

private:
    /// `<Floating x="true" y="false" gap="10" time="1"/>`
    void Configure(const engine::Fields& fields) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Tween ax;
    engine::Tween ay;
};

/// Reports each enabling and disabling.
class ActiveStateListener final : public engine::Component {
public:
    void ListenEnableDisableEvent(std::function<void(bool)> action) { enableEvent = std::move(action); }

private:
    void OnEnable() override {
        if (enableEvent) enableEvent(true);
    }
    void OnDisable() override {
        if (enableEvent) enableEvent(false);
    }

    std::function<void(bool)> enableEvent;
};

/// Fades its image out and in again, over and over.
class Shrink final : public engine::Component {
public:
    float perUpdateAlpha = 0.01F;
    bool revert = false;

private:
    /// `<Shrink alpha-step="0.01" revert="false"/>`
    void Configure(const engine::Fields& fields) override;
    void Update() override;
};

/// Pulses its node's scale, once every `speed` seconds.
class PunchScale final : public engine::Component {
public:
    float speed = 1;

private:
    /// `<PunchScale speed="1"/>`
    void Configure(const engine::Fields& fields) override;
    void Awake() override;
};

/// Turns its node steadily, after all other per-frame work.
class Rolling final : public engine::Component {
public:
    float perAngle = 0;
    bool x = false;
    bool y = false;
    bool z = false;

private:
    /// `<Rolling angle="2" z="true"/>`
    void Configure(const engine::Fields& fields) override;
    void LateUpdate() override;
};
