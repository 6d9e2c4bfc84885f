#pragma once

#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk {

/// A programming language.
class WSHARED_API I_Language : public virtual I_HasName, public virtual I_Immutable, public virtual I_RuntimeOnly {
    ZELK_HANDLE(I_Language)

    static inline constinit meta_method<String> const $nativeTypeName{"nativeTypeName"};
    static inline constinit meta_method<String> const $toCode{"toCode"};

    /// The text of a Type in the language.
    Result<String> nativeTypeName(Type const& type) const;
    /// The source text of a value in the language.
    Result<String> toCode(Any const& value) const;
};

} // namespace zelk
