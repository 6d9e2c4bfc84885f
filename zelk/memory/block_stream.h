#pragma once

#include "zelk/memory/block_cache.h"

#include <cstddef>
#include <cstdint>

namespace zelk::internal {

/// Asks for the blocks that lie after those that a walk meets, class by class. A page hands out its blocks in the
/// order in which they lie, so that a walk over what was made one after another, as the release of a document that
/// was read is, meets each class's blocks nearly in that order, a few places back and forth. Each block that it
/// meets asks for those up to `WINDOW` blocks past the highest one met, a few at a time; one met far from those
/// starts anew from itself. The walk then reads what memory brings as fast as it streams, rather than waiting for
/// each block in turn. Asking reads nothing: a block asked for may be free, or any other's, and costs only the
/// asking.
class block_stream {
public:
    /// `kind`: the block's class, as `block_cache::class_of` gives it; a larger one, such as the block of no class,
    /// asks for nothing.
    void meet(void const* block, size_t kind) noexcept
    {
        if (kind >= block_cache::CLASSES_COUNT)
            return;
        size_t const size = block_cache::block_size(kind);
        auto const at = reinterpret_cast<uintptr_t>(block);
        uintptr_t& next = _next[kind];
        if (next <= at || next - at > 2 * WINDOW * size)
            next = at + size;
        for (size_t asked = 0; asked < PER_BLOCK && next - at <= WINDOW * size; ++asked, next += size)
            ask_for(reinterpret_cast<std::byte const*>(next), kind);
    }

private:
    static constexpr size_t WINDOW = 16;
    /// At most so many for each block met, so that a walk that starts anew does not ask for a whole window at once.
    static constexpr size_t PER_BLOCK = 3;

    /// What a walk reads of a block first: of an object, the first two lines of its header and the first of what
    /// follows it; of a smaller block, its first two lines.
    static void ask_for(std::byte const* block, size_t kind) noexcept
    {
        __builtin_prefetch(block);
        __builtin_prefetch(block + block_cache::STEP);
        if (kind >= block_cache::OBJECT_KINDS)
            __builtin_prefetch(block + block_cache::HEADER_BYTES);
    }

    /// By class, the first block past those asked for.
    uintptr_t _next[block_cache::CLASSES_COUNT]{};
};

} // namespace zelk::internal
