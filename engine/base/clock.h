#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

/// Where time comes from. Safe to read from any thread.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since some fixed moment. Never goes back, and keeps running in the background.
    virtual double Seconds() const = 0;
    /// The device's calendar, in microseconds since 1970 UTC. The user may set it back.
    virtual int64_t UnixMicros() const = 0;
};

/// The installed VirtualClock, or else the system's.
const Clock& TheClock();

/// A clock that moves only when told to. It is TheClock() for as long as it lives.
class VirtualClock final : public Clock {
public:
    /// Starts at the present.
    VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;
    ~VirtualClock() override;

    double Seconds() const override;
    int64_t UnixMicros() const override;

    void Advance(double seconds);
    /// Sets the calendar alone, as the user of a device can.
    void SetUnixMicros(int64_t micros);

private:
    const Clock* previous_;
    std::atomic<int64_t> elapsed_micros_ = 0;
    std::atomic<int64_t> calendar_offset_;
};

}  // namespace engine
