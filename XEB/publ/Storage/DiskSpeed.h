#pragma once

#include "platform/Export.h"

#include <cstdint>

/// How fast and how full the disk under a path is. Paths are UTF-8, any thread may call, and a
/// null, empty or unusable path gives 0.
namespace xeb {

enum class EDiskSpeedClass : uint8_t {
    kDiskSpeed_Unknown = 0,
    /// Up to 50 MiB/s.
    kDiskSpeed_Slow = 1,
    /// Up to 400 MiB/s, or a spinning disk.
    kDiskSpeed_Medium = 2,
    /// Up to 2,000 MiB/s, or a solid-state disk.
    kDiskSpeed_Fast = 3,
    /// Faster still, or an NVMe disk.
    kDiskSpeed_VeryFast = 4,
};

/// The class that the hardware's description implies. It is remembered for each path text.
WSHARED_API EDiskSpeedClass GetDiskSpeedClass(char const* path);

/// The class of a measured rate.
WSHARED_API EDiskSpeedClass ClassifyDiskSpeed(uint64_t bytesPerSecond);

/// Bytes per second for a file of `testSize` bytes in the folder `path`, or in the folder of the
/// file `path`. The test file never stays behind.
WSHARED_API uint64_t MeasureDiskWriteSpeed(char const* path, uint64_t testSize);
WSHARED_API uint64_t MeasureDiskReadSpeed(char const* path, uint64_t testSize);

/// The bytes that the calling user may still write on the volume.
WSHARED_API uint64_t GetAvailableWriteSpace(char const* path);

} // namespace xeb
