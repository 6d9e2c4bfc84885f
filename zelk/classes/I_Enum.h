#pragma once

#include "zelk/classes/I_HasName.h"
#include "zelk/values/Integer.h"

namespace zelk {
namespace internal {

WSHARED_API bool is_enum_value(Any const& value);

/// Whether `value` is a value of an enum class that carries the bit.
WSHARED_API bool is_enum_value_with(Any const& value, CastBit bit);

} // namespace internal

/// A value of an enum class: an integer that knows its class and, if it is a constant, its name.
///
/// The static members ask a class through its own members, so they serve every enum class, whoever defined it.
class WSHARED_API I_Enum : public Integer, public virtual I_HasName {
    ZELK_HANDLE(I_Enum, .test = internal::is_enum_value)

    static inline constinit meta_method<Option<I_Enum>> const $tryFromName{"tryFromName"};
    static inline constinit meta_method<Option<I_Enum>> const $tryFromValue{"tryFromValue"};
    static inline constinit meta_property<I_Sequence<String>> const $$labels{"labels"};
    static inline constinit meta_property<I_Sequence<String>> const $$names{"names"};
    static inline constinit meta_property<I_Sequence<I_Enum>> const $$values{"values"};

    // Every failure of a lookup gives None.
    static Option<I_Enum> tryFromName(String const& name, Class<I_Enum> const& type);
    static Option<I_Enum> tryFromValue(int64_t value, Class<I_Enum> const& type);

    // They throw `bad_option_access` for a class without the list. The interface's own class is one.
    static I_Sequence<String> labels(Class<I_Enum> const& type = getClass());
    static I_Sequence<String> names(Class<I_Enum> const& type = getClass());
    static I_Sequence<I_Enum> values(Class<I_Enum> const& type = getClass());
};

} // namespace zelk
