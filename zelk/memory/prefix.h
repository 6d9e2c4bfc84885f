#pragma once

#include "zelk/memory/block_cache.h"

#include <cstddef>
#include <cstdint>

namespace zelk::internal {

/// What precedes a block, placed so that what follows it starts on a line: its class, which only the builds that check
/// a block's class when it is freed read, and the page that it lies in, or null for a block that the heap gave. Freeing
/// a block reads its prefix only to send it home, a run of blocks of one page reading the first one's alone.
struct block_cache::prefix {
    size_t kind;
    page* home;

    /// The page that the prefix of a block names, read past the sanitizer, which keeps the prefix out of reach.
    [[gnu::no_sanitize_address]] static page* home_of(uintptr_t raw) noexcept
    {
        return reinterpret_cast<prefix const*>(raw)->home;
    }
};

} // namespace zelk::internal
