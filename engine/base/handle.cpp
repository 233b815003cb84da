#include "engine/base/handle.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

struct Counters {
    std::deque<uint64_t> all;
    std::vector<uint64_t*> free;
};

Counters& TheCounters() {
    // Never destroyed: handles in other statics still read their counters while the process ends.
    static Counters& counters = *new Counters;
    return counters;
}

}  // namespace

Object::Object() {
    Counters& counters = TheCounters();
    if (counters.free.empty()) counters.free.push_back(&counters.all.emplace_back());
    generation_ = counters.free.back();
    counters.free.pop_back();
}

Object::~Object() {
    Renew();
    TheCounters().free.push_back(generation_);
}

void ThrowEmptyHandle() {
    throw std::logic_error("use of an object that is missing or was destroyed");
}

}  // namespace engine
