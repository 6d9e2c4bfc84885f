#include "zelk/memory/span.h"

#include <cstdlib>
#include <memory>

// The large blocks come from the C heap and go back to it whole; with their alignment, the C heap takes 32 MB for one,
// which it maps apart and gives back to the system when it is freed.

namespace zelk::internal {

block_cache::span* block_cache::span::allocate(bool large) noexcept
{
    auto* const memory = static_cast<std::byte*>(std::aligned_alloc(platform::LARGE_PAGE_BYTES, SPAN_BYTES));
    if (!memory)
        return nullptr;
    void* const made = std::malloc(sizeof(span));
    if (!made) {
        std::free(memory);
        return nullptr;
    }
    if (large)
        platform::preferLargePages(memory, SPAN_BYTES);
    return std::construct_at(static_cast<span*>(made), span{.memory = memory,
                                                            .free = (1U << SECTIONS) - 1,
                                                            .kept = 0,
                                                            .discarded = 0,
                                                            .backed = 0,
                                                            .held = 0,
                                                            .pooled = false,
                                                            .large = large,
                                                            .sections = {},
                                                            .next = nullptr,
                                                            .previous = nullptr});
}

void block_cache::span::deallocate(span* whole) noexcept
{
    unpoison(whole->memory, SPAN_BYTES);
    std::free(whole->memory);
    std::free(whole);
}

} // namespace zelk::internal
