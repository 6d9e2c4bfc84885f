#pragma once

#include "zelk/values/String.h"

namespace zelk {

/// A value of an enum class whose values are texts. `toString` gives its text.
///
/// The static members ask a class through its own members, so they serve every such class, whoever defined it.
class WSHARED_API I_StringEnum : public String {
    ZELK_HANDLE(I_StringEnum, .bit = CastBit::I_StringEnum)

    static inline constinit meta_field<String> const $_value{"_value", 0};
    static inline constinit meta_field<String> const $_label{"_label", 1};
    static inline constinit meta_method<Option<I_StringEnum>> const $tryFromString{"tryFromString"};
    static inline constinit meta_property<I_Sequence<String>> const $$labels{"labels"};
    static inline constinit meta_property<I_Sequence<I_StringEnum>> const $$values{"values"};

    /// Every failure gives None.
    static Option<I_StringEnum> tryFromString(String const& text, Class<I_StringEnum> const& type);

    // They throw `bad_option_access` for a class without the list. The interface's own class is one.
    static I_Sequence<String> labels(Class<I_StringEnum> const& type = getClass());
    static I_Sequence<I_StringEnum> values(Class<I_StringEnum> const& type = getClass());

    /// The text in the label's slot, the second field; empty when it cannot be read.
    String label() const;
};

} // namespace zelk
