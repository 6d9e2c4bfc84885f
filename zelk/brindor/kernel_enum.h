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

/// The names of the kernel's type codes, number for number, which the enum classes of field and value types share.
#define BRINDOR_TYPE_CODES                                                                                             \
    Empty, Enum, Boolean, Byte, Short, UShort, Medium, UMedium, Long, ULong, LLong, ULLong, Float, Double, LDouble,    \
        Decimal, Date, Time, DateTime, String, VarChar, FixedBinary, VarBinary, BLOB, Text, Picture, Sound, Movie,     \
        RecID, OID, ObjectPtr, ObjectsPtr, TimeStamp, Enum8, Enum16, Serial32, Serial64, Money, Variant, Array, JSON,  \
        JSONB, Compound = 99, UserDefined = 100

/// `ZELK_ENUM` over a list of names that a macro holds.
#define BRINDOR_ENUM_OF(Handle, Names) ZELK_ENUM(Handle, Names)
