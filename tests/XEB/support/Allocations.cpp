/*
 * Replaces the global allocation operators with `malloc` and `free` and counts allocations per
 * thread. The forms of `new` defined here end in the nothrow scalar one, so an allocation is
 * counted once.
 */
#include "tests/XEB/support/Allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local size_t tAllocations = 0;

} // namespace

void* operator new(size_t size, std::nothrow_t const&) noexcept
{
    ++tAllocations;
    // `malloc(0)` may return null, which the throwing form would take for exhausted memory.
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(size_t size)
{
    if (void* const block = operator new(size, std::nothrow))
        return block;
    throw std::bad_alloc();
}

// The array forms are replaced too, since a sanitizer's runtime would otherwise take them.
void* operator new[](size_t size)
{
    return operator new(size);
}

void* operator new[](size_t size, std::nothrow_t const&) noexcept
{
    return operator new(size, std::nothrow);
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block, size_t) noexcept
{
    std::free(block);
}

namespace test {

size_t count_allocations(std::function<void()> const& action)
{
    // Taking a difference instead of resetting the counter lets calls nest.
    size_t const before = tAllocations;
    action();
    return tAllocations - before;
}

} // namespace test
