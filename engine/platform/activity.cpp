/*
 * Builds a new record of the process's name and id on each call, and counts the calls in an atomic
 * counter.
 */
#include "engine/platform/activity.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace engine::app {
namespace {

std::atomic<int> lookups = 0;

}  // namespace

std::shared_ptr<const Activity> CurrentActivity() {
    ++lookups;
    return std::make_shared<const Activity>(Activity{.name = program_invocation_short_name, .process_id = getpid()});
}

int ActivityLookups() {
    return lookups;
}

}  // namespace engine::app
