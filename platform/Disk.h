#pragma once

#include <cstdint>

namespace platform {

enum class DiskKind {
    /// The path does not exist or lies on no block device.
    None,
    /// A spinning disk, or a device that does not say.
    Rotating,
    SolidState,
    Nvme,
};

/// The kind of the device that holds `path`.
DiskKind diskKind(char const* path);

/// The bytes that the calling user may still write on the volume of `path`; 0 when unknown.
uint64_t availableSpace(char const* path);

} // namespace platform
