#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace zelk {

/// The warnings that the library can give, one bit each. All are off until they are enabled.
enum class WarningID : uint32_t {
    ANONYMOUS_ASYNC_FUNC = 1,
    CLASS_ABSTRACT_METHOD_WITHOUT_SIGNATURE = 2,
    CLASS_MISSING_DOC = 4,
    CLASS_NAME_FIRST_NOT_UPPER = 8,
    CLASS_PERSISTENT_FIELD_DEFAULT_OPTIONAL_TYPE = 16,
    CLASS_PERSISTENT_FIELD_PUBLIC = 32,
    LAZY_EVALUATION_IN_MAIN_THREAD = 64,
    WARNING_IS_ERROR = 128,

    // Scripts have no names for these two.
    CLASS_INHERITS_CLONE = 256,
    CLASS_INHERITS_DEEP_CLONE = 512,
};

/// Whether one of the bits of `id` is on. The switches are process-wide, and any thread may use them.
WSHARED_API bool is_warning_enabled(WarningID id) noexcept;
WSHARED_API void set_warning_enabled(WarningID id, bool on) noexcept;

} // namespace zelk
