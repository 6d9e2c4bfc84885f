#include "zelk/core/main_thread.h"

#include <chrono>
#include <thread>

namespace zelk {
namespace {

/// Made while the library loads, on the thread that loads it. Nothing else is initialised from it.
std::thread::id const g_main_thread = std::this_thread::get_id();

} // namespace

bool is_main_thread() noexcept
{
    return std::this_thread::get_id() == g_main_thread;
}

namespace internal {

constinit yield_hook g_yield = default_yield;

void default_yield() noexcept
{
    std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::nanoseconds(100));
}

} // namespace internal
} // namespace zelk
