#pragma once

#include "XEB/publ/Values/I_Value.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/callables/conversion.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk::brindor {

/// A value of the kernel, of one of its field types.
class WSHARED_API Value : public virtual I_RuntimeOnly, public KernelHandle<Value, xeb::I_Value> {
    ZELK_HANDLE(Value)

    static inline constinit meta_field<Box> const $_value{"_value", 0};
    static constexpr auto const& $_kernel = $_value;

    /// A new instance that holds `value`, a null one too; the members of an empty one fail with "Empty pointer.".
    explicit Value(xeb::smart_ptr<xeb::I_Value> value) : Any(boxing(std::move(value))) {}

    xeb::smart_ptr<xeb::I_Value> getValuePtr() const { return pointer(); }

    /// A Value that holds a new kernel value for a plain value (a Boolean, an Integer, a Float or a String), or None.
    static Option<Value> tryFrom(Any const& value);

    /// The value as scripts see it: None for a null or missing one, else a Boolean, a number or a text.
    static Any toScriptValue(xeb::smart_ptr<xeb::I_Value const> const& value);

    /// The text, limited to `limit` characters; -1 for all of it.
    zelk::String asString(int32_t limit = -1) const;
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::I_Value> {
    using type = zelk::brindor::Value;
};

/// A read-only value of the kernel crosses as a copy, so that changing it changes nothing behind the kernel's back.
template <>
struct zelk::conversion<xeb::smart_ptr<xeb::I_Value const>> {
    using handle = zelk::brindor::Value;
    static xeb::smart_ptr<xeb::I_Value const> from(Any const& checked)
    {
        return internal::borrow<handle>(checked)->getValuePtr();
    }
    static Any to(xeb::smart_ptr<xeb::I_Value const> const& value)
    {
        return handle(value ? value->Clone(true) : nullptr);
    }
};
