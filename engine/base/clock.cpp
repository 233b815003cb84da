/*
 * Serves time through one process-wide pointer: TheClock() gives the installed virtual clock, or a
 * system clock made on first use. A virtual clock counts elapsed microseconds and adds an offset
 * for its calendar.
 */
#include "engine/base/clock.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

constexpr double kMicrosPerSecond = 1e6;

class SystemClock final : public Clock {
public:
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    int64_t UnixMicros() const override {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

std::atomic<const Clock*> installed_clock = nullptr;

}  // namespace

const Clock& TheClock() {
    static const SystemClock system_clock;
    const Clock* installed = installed_clock;
    return installed ? *installed : system_clock;
}

// Both initializers run before this clock is installed, so the calendar starts from the clock in
// force until now, be it virtual or the system's.
VirtualClock::VirtualClock() : previous_(installed_clock), calendar_offset_(TheClock().UnixMicros()) {
    installed_clock = this;
}

VirtualClock::~VirtualClock() {
    // Virtual clocks must end in the reverse order of their making, or this puts back the wrong
    // one.
    installed_clock = previous_;
}

double VirtualClock::Seconds() const {
    return static_cast<double>(elapsed_micros_) / kMicrosPerSecond;
}

int64_t VirtualClock::UnixMicros() const {
    return calendar_offset_ + elapsed_micros_;
}

void VirtualClock::Advance(double seconds) {
    elapsed_micros_ += std::llround(seconds * kMicrosPerSecond);
}

void VirtualClock::SetUnixMicros(int64_t micros) {
    // With 5 seconds elapsed, setting 20000000 stores 15000000, so UnixMicros gives 20000000 while
    // Seconds stays at 5.
    calendar_offset_ = micros - elapsed_micros_;
}

}  // namespace engine
