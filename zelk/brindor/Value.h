#pragma once

#include "XEB/publ/Values/I_Value.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/callables/conversion.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk {
class Date;
class DateTime;
class Decimal;
class JsonArray;
class JsonDocument;
class JsonObject;
class Time;

/// The box of a kernel value tells the length of the value's bytes, while it holds one.
template <>
struct boxed_members<xeb::smart_ptr<xeb::I_Value>> {
    static void describe(boxed_description&) {}
    static std::optional<uint64_t> length(xeb::smart_ptr<xeb::I_Value> const& value)
    {
        return value ? std::optional<uint64_t>(value->end() - value->begin()) : std::nullopt;
    }
};

} // namespace zelk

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

    /// A new instance that shares `value`: a ValueArray for an array, a ValueCompound for a compound. A null pointer
    /// stands for an absent value: a null Boolean takes its place.
    explicit Value(xeb::smart_ptr<xeb::I_Value> value) : Any(boxing(std::move(value))) {}
    explicit Value(std::nullptr_t) : Any(boxing(nullptr)) {}

    // Each makes a new nullable kernel value that holds the script value: a Boolean, an LLong or a ULLong, a Double, a
    // String, a VarBinary, a Date, a Time, a DateTime, or a JSON text. None gives a null Boolean.

    template <std::same_as<bool> B>
    explicit Value(B truth) : Any(from_boolean(truth))
    {}
    template <std::signed_integral T>
        requires(!std::same_as<T, bool>)
    explicit Value(T number) : Any(from_signed(number))
    {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    explicit Value(T number) : Any(from_unsigned(number))
    {}
    explicit Value(double number);
    explicit Value(None);
    explicit Value(zelk::String const& text);
    /// A native text is a String value, never bytes.
    template <internal::native_text T>
    explicit Value(T const& text) : Value(internal::result_text(text))
    {}
    /// Throws the Error "Invalid argument: {}." for more bytes than the kernel counts in 32 bits.
    explicit Value(ByteArray const& bytes);
    explicit Value(Date const& date);
    explicit Value(Time const& time);
    explicit Value(DateTime const& moment);
    /// An LLong for a whole number of fewer than 19 digits, else a String with the decimal's text.
    explicit Value(Decimal const& number);
    explicit Value(JsonArray const& json);
    explicit Value(JsonDocument const& json);
    explicit Value(JsonObject const& json);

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

    /// The Value of a script value, or None where it has no kernel form. A Value (or a box of a kernel value) gives
    /// itself, None and an empty handle a null Boolean, a list or a tuple a ValueArray of Variant items, a map a JSON
    /// value. A container that holds itself, or whose items cannot be walked, has no kernel form.
    static Option<Value> tryFrom(Any const& value);

    /// The value as scripts see it: None for a null or missing one, else a Boolean, a number, a text, a date or time,
    /// bytes, a JSON document's array or object, or a Tuple of a compound's items. An array, and a value that has no
    /// script form, stays a Value over the same kernel value.
    static Any toScriptValue(xeb::smart_ptr<xeb::I_Value> value);
    /// The same for a value that must not change behind its owner's back: where the result would share it, it holds a
    /// copy.
    static Any toScriptValue(xeb::smart_ptr<xeb::I_Value const> const& value);
    /// This value as scripts see it; an array is this instance itself.
    Any toScriptValue() const;

    /// The text, limited to `limit` characters; -1 for all of it.
    zelk::String asString(int32_t limit = -1) const;

    /// The kernel's type code.
    VALUE_TYPE type() const;
    /// The display name of the type, for a locale such as "en_US".
    zelk::String typeString(zelk::String const& locale = "en_US") const;

private:
    static Any boxing(xeb::smart_ptr<xeb::I_Value> value);
    /// The value as an instance of one of the classes that it converts to, else UnsupportedConversion.
    static Result<Any> convertedTo(Value const& self, Class_Generic const& target);
    static Any from_boolean(bool truth);
    static Any from_signed(int64_t number);
    static Any from_unsigned(uint64_t number);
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
