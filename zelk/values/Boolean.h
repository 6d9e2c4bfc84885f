#pragma once

#include "zelk/core/handle.h"
#include "zelk/objects/shared_objects.h"

namespace zelk {

/// True or false.
class WSHARED_API Boolean : public virtual Any {
    ZELK_HANDLE(Boolean, .kinds = {ObjectType::BOOLEAN})

    Boolean() noexcept : Any(false) {}
    template <std::same_as<bool> T>
    Boolean(T value) noexcept : Any(value)
    {}

    /// The truth of any value. None, Undefined, an Error, zero and whatever is empty are false; an instance may decide
    /// through "__tryConvertTo__" or "__isEmpty__".
    static Boolean from(Any const& source);

    bool value() const noexcept { return internal::is_true(*this); }
    operator bool() const noexcept { return value(); }
};

} // namespace zelk
