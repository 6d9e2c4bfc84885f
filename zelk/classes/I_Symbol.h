#pragma once

#include "zelk/classes/I_HasName.h"
#include "zelk/types/enum_handle.h"

namespace zelk {

/// A named thing in source code, as a language reports it to an editor.
class WSHARED_API I_Symbol : public virtual I_HasName {
    ZELK_HANDLE(I_Symbol)

    class WSHARED_API Kind : public enum_handle<Kind> {
        ZELK_ENUM(Kind, UNKNOWN, CLASS, CONSTANT, ENUM, FIELD, FUNCTION, KEYWORD, LABEL, METHOD, MODULE, NAMESPACE,
                  PARAMETER, PROPERTY, TYPE, VALUE, VARIABLE)
    };

    static inline constinit meta_property<Option<I_Symbol>> const $$containingSymbol{"containingSymbol"};
    static inline constinit meta_property<Kind> const $$kind{"kind"};

    /// None also when it cannot be read.
    Option<I_Symbol> containingSymbol() const;
    /// UNKNOWN when it cannot be read.
    Kind kind() const;
};

} // namespace zelk
