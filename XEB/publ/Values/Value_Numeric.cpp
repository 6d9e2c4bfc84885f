/*
 * Converts between the one stored number and every native type or text that a caller may use. Each
 * setter casts its argument to `Number` and calls `Store`, which also makes the value not null;
 * each getter casts what `Load` returns. Texts of both character widths meet in `ReadText`. The
 * conversion rules themselves are those of `CastNumber`, `PrintNumber` and `ReadNumber`, so a
 * change there reaches all kinds listed at the end.
 */
#include "XEB/publ/Values/Value_Numeric.h"

#include "XEB/publ/Values/StoredNumber.h"

namespace xeb {

// Makes exactly this class, so a subclass needs its own `Clone` to keep its type, as
// `Value_Nullable` has.
template <uint32_t kCode>
smart_ptr<I_Value> Value_Numeric<kCode>::Clone(bool withValue) const
{
    return this->CompleteClone(new Value_Numeric(*this), withValue);
}

template <uint32_t kCode>
void Value_Numeric<kCode>::put_Boolean(bool value)
{
    this->Store(CastNumber<Number>(value));
}

// Like the other getters, does not look at the null state: a null value gives the number in its
// bytes, which is 0 for a new one.
template <uint32_t kCode>
bool Value_Numeric<kCode>::get_Boolean() const
{
    return CastNumber<bool>(this->Load());
}

template <uint32_t kCode>
void Value_Numeric<kCode>::put_Byte(uint8_t value)
{
    this->Store(CastNumber<Number>(value));
}

template <uint32_t kCode>
uint8_t Value_Numeric<kCode>::get_Byte() const
{
    return CastNumber<uint8_t>(this->Load());
}

template <uint32_t kCode>
void Value_Numeric<kCode>::put_Short(int16_t value)
{
    this->Store(CastNumber<Number>(value));
}

template <uint32_t kCode>
int16_t Value_Numeric<kCode>::get_Short() const
{
    return CastNumber<int16_t>(this->Load());
}

template <uint32_t kCode>
void Value_Numeric<kCode>::put_UShort(uint16_t value)
{
    this->Store(CastNumber<Number>(value));
}

template <uint32_t kCode>
uint16_t Value_Numeric<kCode>::get_UShort() const
{
    return CastNumber<uint16_t>(this->Load());
}

// Medium and Long both pass an `int32_t`, so the two pairs of methods do the same work.
template <uint32_t kCode>
void Value_Numeric<kCode>::put_Medium(int32_t value)
{
    this->Store(CastNumber<Number>(value));
}

template <uint32_t kCode>
int32_t Value_Numeric<kCode>::get_Medium() const
{
    return CastNumber<int32_t>(this->Load());
}

template <uint32_t kCode>
void Value_Numeric<kCode>::put_Long(int32_t value)
{
    this->Store(CastNumber<Number>(value));
}

template <uint32_t kCode>
int32_t Value_Numeric<kCode>::get_Long() const
{
    return CastNumber<int32_t>(this->Load());
}

template <uint32_t kCode>
void Value_Numeric<kCode>::put_ULong(uint32_t value)
{
    this->Store(CastNumber<Number>(value));
}

template <uint32_t kCode>
uint32_t Value_Numeric<kCode>::get_ULong() const
{
    return CastNumber<uint32_t>(this->Load());
}

// The cast goes straight from `int64_t` to `Number`. By way of a `double`, 9007199254740993 would
// turn into 9007199254740992.
template <uint32_t kCode>
void Value_Numeric<kCode>::put_LLong(int64_t value)
{
    this->Store(CastNumber<Number>(value));
}

template <uint32_t kCode>
int64_t Value_Numeric<kCode>::get_LLong() const
{
    return CastNumber<int64_t>(this->Load());
}

template <uint32_t kCode>
void Value_Numeric<kCode>::put_ULLong(uint64_t value)
{
    this->Store(CastNumber<Number>(value));
}

template <uint32_t kCode>
uint64_t Value_Numeric<kCode>::get_ULLong() const
{
    return CastNumber<uint64_t>(this->Load());
}

template <uint32_t kCode>
void Value_Numeric<kCode>::put_Float(float value)
{
    this->Store(CastNumber<Number>(value));
}

template <uint32_t kCode>
float Value_Numeric<kCode>::get_Float() const
{
    return CastNumber<float>(this->Load());
}

template <uint32_t kCode>
void Value_Numeric<kCode>::put_Double(double value)
{
    this->Store(CastNumber<Number>(value));
}

// A `double` holds integers exactly only up to 2^53, so the 64-bit kinds may lose low digits here;
// `get_LLong` and `get_ULLong` avoid that.
template <uint32_t kCode>
double Value_Numeric<kCode>::get_Double() const
{
    return CastNumber<double>(this->Load());
}

// Prints the stored number whatever the null state is.
template <uint32_t kCode>
ShortText Value_Numeric<kCode>::Print() const
{
    return PrintNumber(this->Load());
}

template <uint32_t kCode>
void Value_Numeric<kCode>::Read(std::string_view text)
{
    ReadText(text);
}

template <uint32_t kCode>
void Value_Numeric<kCode>::Read(std::u16string_view text)
{
    ReadText(text);
}

// Shared by both `Read` overloads. It is instantiated by them in this file, which is why its body
// need not be in the header.
template <uint32_t kCode>
template <class Char>
void Value_Numeric<kCode>::ReadText(std::basic_string_view<Char> text)
{
    // A null pointer means no text, which is not the same as an empty one: an empty view with a
    // non-null pointer still goes to `ReadNumber`. The present number is passed along, so it is
    // loaded before `Store` replaces it.
    if (text.data())
        this->Store(ReadNumber(text, this->Load()));
    else if (!this->get_IsNullable())
        this->Store(Number{});
}

// The bodies above are compiled for these kinds only; another kind needs a line here and one in
// the header. Dates, times and money are absent, as they use `Value_Fixed` without this class.
template class Value_Numeric<TypeCode::kBoolean>;
template class Value_Numeric<TypeCode::kByte>;
template class Value_Numeric<TypeCode::kShort>;
template class Value_Numeric<TypeCode::kUShort>;
template class Value_Numeric<TypeCode::kMedium>;
template class Value_Numeric<TypeCode::kUMedium>;
template class Value_Numeric<TypeCode::kLong>;
template class Value_Numeric<TypeCode::kULong>;
template class Value_Numeric<TypeCode::kLLong>;
template class Value_Numeric<TypeCode::kULLong>;
template class Value_Numeric<TypeCode::kObjectPtr>;
template class Value_Numeric<TypeCode::kFloat>;
template class Value_Numeric<TypeCode::kDouble>;
template class Value_Numeric<TypeCode::kEnum8>;
template class Value_Numeric<TypeCode::kEnum16>;

// These come on top of the plain kinds, whose members they inherit. The floating and enumerated
// kinds have no line here.
template class Value_Nullable<Value_Numeric<TypeCode::kBoolean>>;
template class Value_Nullable<Value_Numeric<TypeCode::kByte>>;
template class Value_Nullable<Value_Numeric<TypeCode::kShort>>;
template class Value_Nullable<Value_Numeric<TypeCode::kUShort>>;
template class Value_Nullable<Value_Numeric<TypeCode::kMedium>>;
template class Value_Nullable<Value_Numeric<TypeCode::kUMedium>>;
template class Value_Nullable<Value_Numeric<TypeCode::kLong>>;
template class Value_Nullable<Value_Numeric<TypeCode::kULong>>;
template class Value_Nullable<Value_Numeric<TypeCode::kLLong>>;
template class Value_Nullable<Value_Numeric<TypeCode::kULLong>>;
template class Value_Nullable<Value_Numeric<TypeCode::kObjectPtr>>;

} // namespace xeb
