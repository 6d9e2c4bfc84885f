#pragma once

#include "XEB/publ/Values/I_Value.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/callables/conversion.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk::brindor {

class VALUE_TYPE;

/// A value of the kernel, of one of its field types.
class WSHARED_API Value : public virtual I_RuntimeOnly, public KernelHandle<Value, xeb::I_Value> {
    ZELK_HANDLE(Value)

    static inline constinit meta_field<Box> const $_value{"_value", 0};
    static constexpr auto const& $_kernel = $_value;

    static inline constinit meta_method<Boolean> const $asBoolean{"asBoolean"};
    static inline constinit meta_method<ByteArray> const $asBytes{"asBytes"};
    static inline constinit meta_method<Float> const $asDouble{"asDouble"};
    static inline constinit meta_method<Integer> const $asLLong{"asLLong"};
    static inline constinit meta_method<zelk::String> const $asString{"asString"};
    static inline constinit meta_method<None> const $setBoolean{"setBoolean"};
    static inline constinit meta_method<None> const $setBytes{"setBytes"};
    static inline constinit meta_method<None> const $setDouble{"setDouble"};
    static inline constinit meta_method<None> const $setLLong{"setLLong"};
    static inline constinit meta_method<None> const $setString{"setString"};

    /// A new instance that shares `value`. A null pointer stands for an absent value: a null Boolean takes its place.
    explicit Value(xeb::smart_ptr<xeb::I_Value> value) : Any(boxing(or_null_boolean(std::move(value)))) {}

    /// A new reference to the kernel value, which every Value over it shares. Throws "Empty pointer." for an instance
    /// whose box is empty.
    xeb::smart_ptr<xeb::I_Value> getValuePtr() const { return pointer(); }

    // Each reads or writes the kernel value as it answers, whatever its type or null state.

    bool asBoolean() const;
    int64_t asLLong() const;
    uint64_t asULLong() const;
    double asDouble() const;
    /// The first `limit` bytes of the value's image, or all of it for a negative limit.
    ByteArray asBytes(int32_t limit = -1) const;
    xeb::VALUE_CATEGORY category() const;
    bool isNull() const;
    bool isNullable() const;

    /// Takes the other's null state and its value, converted to this value's type. Assigning a value to itself
    /// changes nothing.
    void assign(Value const& other) const;
    /// Negative, zero or positive as this value sorts before, with or after `other`. Values of two types are
    /// compared after converting one to the other's type, or else by their type codes.
    int32_t compare(Value const& other, xeb::COMPARE_TYPE compareType = xeb::COMPARE_TYPE::NatureCompare) const;
    /// A new kernel value of the same type, with the content unless `copyData` is false.
    Value clone(bool copyData = true) const;

    void setBoolean(bool value) const;
    void setLLong(int64_t value) const;
    void setULLong(uint64_t value) const;
    void setDouble(double value) const;
    void setIsNull(bool isNull) const;
    void setString(zelk::String const& text) const;
    /// The Error "Non-binary value: {}." for a value that holds no bytes, which stays unchanged. Empty bytes make the
    /// value empty, not null.
    Result<None> setBytes(ByteArray const& bytes) const;

    /// A Value that holds a new kernel value for a plain value (a Boolean, an Integer, a Float or a String), or None.
    static Option<Value> tryFrom(Any const& value);

    /// The value as scripts see it: None for a null or missing one, else a Boolean, a number or a text.
    static Any toScriptValue(xeb::smart_ptr<xeb::I_Value const> const& value);

    /// The text, limited to `limit` characters; -1 for all of it.
    zelk::String asString(int32_t limit = -1) const;

    /// The kernel's type code.
    VALUE_TYPE type() const;
    /// The display name of the type, for a locale such as "en_US".
    zelk::String typeString(zelk::String const& locale = "en_US") const;

private:
    static xeb::smart_ptr<xeb::I_Value> or_null_boolean(xeb::smart_ptr<xeb::I_Value> value);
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
