/*
 * Keeps an enumerated item as a number and leaves names and membership to the type object. The
 * setters, whether for text or numbers, lead to `PutItem`, which checks the number before it
 * stores it. The text getters go through `ItemName`, which turns the number back into a name.
 * Construction bypasses the check and takes the type's own default.
 */
#include "XEB/publ/Values/Value_enum.h"

#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Values/EnumTypes.h"

#include <algorithm>

namespace xeb {

// `m_items` is declared before `m_type` and so is initialised first; the query therefore sees the
// type that was moved in, not the emptied argument.
template <uint32_t kCode>
Value_enum<kCode>::Value_enum(smart_ptr<I_Type_Enumerated> type)
    : m_items(std::move(type)), m_type(query_interface<I_Type>(m_items))
{
    InternalInit();
}

template <uint32_t kCode>
void Value_enum<kCode>::InternalInit()
{
    bool const hasDefault = m_type && !m_type->get_DefaultValue().isEmpty();
    uint16_t const item = hasDefault ? m_items->get_ItemValue(m_type->get_DefaultValue()) : 0;
    // `Overwrite` keeps the null mark, so without a default the new value stays marked null. An
    // item other than 0 has to clear the mark explicitly.
    this->Overwrite(static_cast<NumberOf<kCode>>(item));
    if (item != 0)
        this->MarkNotNull();
}

template <uint32_t kCode>
void Value_enum<kCode>::PutItem(int64_t item)
{
    // The check gets the number before it is narrowed: cut to 8 bits, 257 would pass as item 1. As
    // it throws before the store, a refused number leaves the old item and mark in place.
    CheckValue(item, m_items);
    this->Store(static_cast<NumberOf<kCode>>(item));
}

template <uint32_t kCode>
std::u16string_view Value_enum<kCode>::ItemName(int32_t maxChars) const
{
    if (this->get_IsNull())
        return {};
    std::u16string_view const name = m_items->get_ItemName(this->Load()).view();
    // `substr` stops at the end of the name, so a limit of 10 on a name of 3 characters gives all
    // 3.
    return maxChars < 0 ? name : name.substr(0, static_cast<size_t>(maxChars));
}

template <uint32_t kCode>
smart_ptr<I_Value> Value_enum<kCode>::Clone(bool withValue) const
{
    return this->CompleteClone(new Value_enum(*this), withValue);
}

template <uint32_t kCode>
uint32_t Value_enum<kCode>::get_Length() const
{
    return static_cast<uint32_t>(ItemName(-1).size());
}

template <uint32_t kCode>
uint32_t Value_enum<kCode>::get_MaxChars() const
{
    return m_type ? m_type->get_MaxLength() : 0;
}

template <uint32_t kCode>
String Value_enum<kCode>::get_TypeString(char const*) const
{
    return m_type ? m_type->get_Name() : String("Unknown");
}

template <uint32_t kCode>
char16_t* Value_enum<kCode>::get_String(char16_t* buffer, int32_t maxChars) const
{
    if (!buffer || maxChars == 0)
        return buffer;
    // The terminator comes on top of the limit, so the buffer needs `maxChars + 1` characters. A
    // null value writes the terminator alone.
    char16_t* const last = std::ranges::copy(ItemName(maxChars), buffer).out;
    *last = 0;
    return last;
}

template <uint32_t kCode>
char* Value_enum<kCode>::get_String(char* buffer, int32_t maxChars) const
{
    // A value that holds 0 leaves the buffer untouched, without a terminator, while a null value
    // writes an empty text.
    bool const holdsNoItem = !this->get_IsNull() && this->Load() == 0;
    if (!buffer || maxChars == 0 || holdsNoItem)
        return buffer;
    std::u16string_view const name = ItemName(maxChars);
    if (!name.empty())
        pwu_u2a(name.data(), buffer, static_cast<int32_t>(name.size()), true);
    // The end is computed from the UTF-16 length, which relies on the conversion giving one byte
    // per character.
    buffer[name.size()] = 0;
    return buffer + name.size();
}

template <uint32_t kCode>
String Value_enum<kCode>::get_String(int32_t maxChars) const
{
    return String(ItemName(maxChars));
}

template <uint32_t kCode>
void Value_enum<kCode>::put_String(char const* begin, char const* end)
{
    put_String(String(TextBetween(begin, end)));
}

template <uint32_t kCode>
void Value_enum<kCode>::put_String(char16_t const* begin, char16_t const* end)
{
    put_String(String(TextBetween(begin, end)));
}

template <uint32_t kCode>
void Value_enum<kCode>::put_String(String const& text)
{
    // Both range setters end here too. The text becomes a number first and then passes the same
    // check as any number.
    PutItem(GetEnumValueAsInt(text, m_items));
}

template <uint32_t kCode>
void Value_enum<kCode>::put_Boolean(bool value)
{
    PutItem(value);
}

template <uint32_t kCode>
void Value_enum<kCode>::put_Byte(uint8_t value)
{
    PutItem(value);
}

template <uint32_t kCode>
void Value_enum<kCode>::put_Short(int16_t value)
{
    PutItem(value);
}

template <uint32_t kCode>
void Value_enum<kCode>::put_UShort(uint16_t value)
{
    PutItem(value);
}

template <uint32_t kCode>
void Value_enum<kCode>::put_Medium(int32_t value)
{
    PutItem(value);
}

template <uint32_t kCode>
void Value_enum<kCode>::put_Long(int32_t value)
{
    PutItem(value);
}

template <uint32_t kCode>
void Value_enum<kCode>::put_ULong(uint32_t value)
{
    PutItem(value);
}

template <uint32_t kCode>
void Value_enum<kCode>::put_LLong(int64_t value)
{
    PutItem(value);
}

template <uint32_t kCode>
void Value_enum<kCode>::put_ULLong(uint64_t value)
{
    // A number above `INT64_MAX` turns negative here, before the check sees it.
    PutItem(static_cast<int64_t>(value));
}

template <uint32_t kCode>
void Value_enum<kCode>::put_Float(float value)
{
    // The fraction is dropped, not rounded: 2.9 selects item 2.
    PutItem(TruncateTo<int32_t>(value));
}

template <uint32_t kCode>
void Value_enum<kCode>::put_Double(double value)
{
    PutItem(TruncateTo<int32_t>(value));
}

// The member templates are defined only in this source file, so a further type code needs an
// instantiation here and an `extern` declaration in the header.
template class Value_enum<TypeCode::kEnum8>;
template class Value_enum<TypeCode::kEnum16>;
template class Value_Nullable<Value_enum<TypeCode::kEnum8>>;
template class Value_Nullable<Value_enum<TypeCode::kEnum16>>;

smart_ptr<I_Type_Enumerated> GetEnumType(I_Value const& value)
{
    // Each type code makes a class of its own with no common enum base, hence one cast for each.
    if (auto const* const narrow = dynamic_cast<Value_enum<TypeCode::kEnum8> const*>(&value))
        return narrow->get_EnumType();
    if (auto const* const wide = dynamic_cast<Value_enum<TypeCode::kEnum16> const*>(&value))
        return wide->get_EnumType();
    return nullptr;
}

} // namespace xeb
