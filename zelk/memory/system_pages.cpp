/*
 * Keeps two byte counts, one that decides when free pages go back to the system and one that
 * decides how much newly taken memory asks for large pages, each spent as it is answered.
 */
#include "zelk/memory/system_pages.h"

#include <algorithm>

namespace zelk::internal {

void block_cache::system_pages::given_back(size_t bytes, size_t backedBytes) noexcept
{
    _releasedBytes += bytes;
    if (backedBytes == 0)
        return;
    _givenBackBytes += backedBytes;
    _givenBackAt = std::chrono::steady_clock::now();
}

void block_cache::system_pages::taken_again(size_t bytes) noexcept
{
    // Stops at zero, as `release_due` may have cleared the count since, and an unsigned wrap would
    // make a release due at once.
    _releasedBytes -= std::min(_releasedBytes, bytes);
}

bool block_cache::system_pages::release_due() noexcept
{
    if (_releasedBytes < RELEASED_BYTES)
        return false;
    _releasedBytes = 0;
    return true;
}

size_t block_cache::system_pages::large_pages_due() noexcept
{
    if (_givenBackBytes == 0)
        return 0;
    if (std::chrono::steady_clock::now() - _givenBackAt > GIVEN_BACK_LAPSE) {
        _givenBackBytes = 0;
        return 0;
    }
    // With 40 MB counted and blocks of 30 MB, successive calls answer 30, 10 and 0.
    size_t const taken = std::min(_givenBackBytes, SPAN_BYTES);
    _givenBackBytes -= taken;
    return taken;
}

void block_cache::system_pages::not_taken(size_t taken) noexcept
{
    _givenBackBytes += taken;
}

size_t block_cache::system_pages::given_back_lately(std::chrono::steady_clock::time_point now) const noexcept
{
    return now - _givenBackAt > GIVEN_BACK_LAPSE ? 0 : _givenBackBytes;
}

} // namespace zelk::internal
