#pragma once

#include "zelk/types/enum_handle.h"

// The enum classes of the module "brindor" stand for the kernel's enumerations, number for number.

namespace zelk::brindor {

/// The enum class of a kernel enumeration. `BRINDOR_KERNEL_ENUM` specialises it.
template <class Enumeration>
struct kernel_enum_of;

} // namespace zelk::brindor

/// Makes `Handle` the enum class of `Enumeration`, whose numbers it shares: `BRINDOR_KERNEL_ENUM(STORAGE_TYPE,
/// xeb::EStorageType, RAM, kStorage_RAM)`. The last pair of names is checked to have one number.
#define BRINDOR_KERNEL_ENUM(Handle, Enumeration, Last, KernelLast)                                                     \
    template <>                                                                                                        \
    struct zelk::brindor::kernel_enum_of<Enumeration> {                                                                \
        using type = Handle;                                                                                           \
    };                                                                                                                 \
    static_assert(static_cast<int64_t>(Handle::Last) == static_cast<int64_t>(Enumeration::KernelLast))
