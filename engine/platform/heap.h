#pragma once

namespace engine::heap {

/// Makes the allocator hand large blocks back to the system as soon as they are freed. Call once, first thing.
///
/// A game that stays open for hours decodes many large pictures for a moment each. Left to itself, the C library
/// raises the size it maps blocks at to the largest block freed so far, and then keeps every later picture in its
/// heap, where the freed space stays with the process.
void ReturnLargeBlocks();

/// Hands the free pages inside the heap back to the system, after much was let go at once. Takes a few milliseconds.
void GiveBackFree();

}  // namespace engine::heap
