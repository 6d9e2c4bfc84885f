#include "zelk/core/WarningID.h"

#include <atomic>

namespace zelk {
namespace {

constinit std::atomic<uint64_t> g_enabledWarnings{0};

} // namespace

bool is_warning_enabled(WarningID id) noexcept
{
    return (g_enabledWarnings.load(std::memory_order_relaxed) & static_cast<uint64_t>(id)) != 0;
}

void set_warning_enabled(WarningID id, bool on) noexcept
{
    auto const bits = static_cast<uint64_t>(id);
    if (on)
        g_enabledWarnings.fetch_or(bits, std::memory_order_relaxed);
    else
        g_enabledWarnings.fetch_and(~bits, std::memory_order_relaxed);
}

} // namespace zelk
