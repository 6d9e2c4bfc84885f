#pragma once

#include "XEB/publ/Values/I_Value.h"
#include "XEB/publ/Values/ScalarText.h"
#include "XEB/publ/Values/StoredNumber.h"

#include <string_view>
#include <type_traits>

// How converters reach into values of any kind.

namespace xeb {

/// Another interface of `value`, or null. No reference is taken, so this is safe for a value that nobody holds yet.
template <class Interface, class Value>
auto* InterfaceOf(Value* value)
{
    using Result = std::conditional_t<std::is_const_v<Value>, Interface const, Interface>;
    return static_cast<Result*>(value->QueryInterface(kInterfaceId<Interface>));
}

/// The number that a value of fixed width stores.
template <class Number>
Number LoadStored(I_Value const* value)
{
    return LoadNumber<Number>(value->begin());
}

/// Replaces the number that a value of fixed width stores, and leaves its null state.
template <class Number>
void OverwriteStored(I_Value* value, Number number)
{
    StoreNumber(const_cast<char*>(value->begin()), number);
}

/// Gives `units` to a text value as a converter does: as much as the value has room for. A TEXT value is not given
/// more room; its own setters make that room before they convert.
void PutText(I_Value* value, std::u16string_view units);

/// The same with the single-byte text of a number, date or time.
inline void PutText(I_Value* value, ShortText const& text)
{
    char16_t units[ShortText::kCapacity + 1];
    PutText(value, std::u16string_view(units, text.CopyTo(units)));
}

/// Calls `visit` with the content of a text or binary value up to its first zero: a `std::u16string_view` when it
/// holds UTF-16, else a `std::string_view`.
template <class Visit>
void VisitText(I_Value const& value, Visit visit)
{
    uint32_t const length = value.get_Length();
    bool const isText = value.get_Category() == VALUE_CATEGORY::String;
    if (isText && (length == 0 || length != value.get_ByteLength())) {
        auto const* const units = reinterpret_cast<char16_t const*>(value.begin());
        visit(TextBetween(units, units + length));
    } else {
        visit(TextBetween(value.begin(), value.end()));
    }
}

} // namespace xeb
