#include "engine/platform/heap.h"

#include <malloc.h>

namespace engine::heap {
namespace {

/// Blocks of at least this size are mapped on their own. Smaller ones, such as a frame's lists, stay in the heap,
/// where they cost no system call.
constexpr int kMappedBytes = 1 << 20;
/// Free space at the top of the heap beyond this goes back to the system.
constexpr int kKeptAtTopBytes = 1 << 20;

}  // namespace

void ReturnLargeBlocks() {
    // A fixed threshold also stops the library from raising it by itself.
    mallopt(M_MMAP_THRESHOLD, kMappedBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTopBytes);
}

void GiveBackFree() {
    malloc_trim(0);
}

}  // namespace engine::heap
