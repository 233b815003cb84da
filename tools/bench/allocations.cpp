/*
 * Replaces the global operator new and delete with forms over malloc and free that count each
 * thread's allocations.
 */
#include <cstdlib>
#include <new>

#include "tools/bench/bench.h"

namespace {

thread_local int64_t allocations = 0;

}  // namespace

// The array forms come here too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    // malloc(0) may return null, which the throwing form would report as bad_alloc.
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

// Allocations that work makes on other threads are missed, and frees subtract nothing.
int64_t bench::Allocations(const std::function<void()>& work) {
    const int64_t before = allocations;
    work();
    return allocations - before;
}
