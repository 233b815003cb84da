#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/event.h"

// The once-a-second check of the running escort. It lives on the scheduler, not on a page, so it goes on while the
// page and the hub are hidden, and the reward window may open over any screen. The countdown follows the device's
// clock; the end is the game service's to say, and it is asked before the end when the device's clock has been set
// back before the start. An answer that comes early, or none at all, is asked again after a
// pause, so an escort is never left stranded; the check ends once no escort runs.
namespace Pages::Escort::Watch {

/// Seconds between two questions to the service about the same escort.
inline constexpr int64_t kAskAgainSeconds = 10;
inline constexpr float kPeriodMills = 1000;

/// Starts the check, in place of any earlier one, when an escort runs. Harmless to call at any time.
void StartBiaoCheCheck();
/// Whether a check is under way.
bool Checking();

/// The countdown line, each second while the escort runs.
engine::Event<std::string_view>& Countdown();
/// An escort has ended and paid; the offers have changed.
engine::Event<>& Finished();

}  // namespace Pages::Escort::Watch
