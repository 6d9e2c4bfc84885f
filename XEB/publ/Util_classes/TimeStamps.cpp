/*
 * Reads the steady clock for both stamps; the second adds a fixed offset that turns steady time
 * into calendar time.
 */
#include "XEB/publ/Util_classes/TimeStamps.h"

#include <chrono>

namespace xeb {

using namespace std::chrono;

uint64_t GetTimeStamp_Milliseconds()
{
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint64_t GetMagicTimeStamp()
{
    using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;
    // The offset is wall time minus steady time; later calls add only steady time to it.
    static auto const origin = system_clock::now().time_since_epoch() - steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(duration_cast<Ticks>(origin + steady_clock::now().time_since_epoch()).count());
}

} // namespace xeb
