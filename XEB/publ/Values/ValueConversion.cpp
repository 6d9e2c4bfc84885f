#include "XEB/publ/Values/ValueConversion.h"

#include "XEB/publ/Interfaces/I_Type_Enumerated.h"
#include "XEB/publ/Values/I_ValueVariant.h"
#include "XEB/publ/Values/ValueAccess.h"
#include "XEB/publ/Values/ValueFactory.h"

#include <algorithm>
#include <optional>

namespace xeb {
namespace {

smart_ptr<I_Value> HeldValue(I_Value const* value)
{
    auto const* const variant = InterfaceOf<I_ValueVariant>(value);
    return variant ? variant->get_VariantValue() : nullptr;
}

bool PutIntoVariant(I_Value const* source, I_Value* target)
{
    auto* const variant = InterfaceOf<I_ValueVariant>(target);
    if (!variant)
        return false;
    try {
        // A passing reference would destroy a value that nobody holds.
        variant->put_VariantValue(source->get_RefsCount() > 0 ? source : source->Clone().get());
        return true;
    } catch (...) {
        return false;
    }
}

/// Whether the first parameter of the kind's creator is a database rather than a size.
bool TakesDatabase(uint32_t code)
{
    using namespace TypeCode;
    return code == kDate || code == kTime || code == kDateTime || code == kVariant || code == kArray;
}

/// STRING, VARCHAR and TEXT, which show the text of what they take.
bool ShowsText(uint32_t code)
{
    using namespace TypeCode;
    return code == kString || code == kVarChar || code == kText;
}

bool IsBinary(uint32_t code)
{
    return code == TypeCode::kFixedBinary || code == TypeCode::kVarBinary;
}

/// The size that the creator of `targetCode` is given for a value that is to take `source`, or none for the kind's
/// defaults: a text's or binary value's length, and the most characters of a number, an enumerated value or an
/// amount, which a floating value takes as its precision. A date, a time or a variant gives none, and so does an
/// array, whose most characters are no count. A text is sized for the whole text of any source all the same, and a
/// binary value for the bytes that a variant holds, which would otherwise be cut.
std::optional<uint32_t> SizeFor(I_Value const& source, uint32_t targetCode)
{
    if (TakesDatabase(targetCode))
        return std::nullopt;
    if (ShowsText(targetCode))
        return RoomFor(source);
    switch (source.get_Category()) {
    case VALUE_CATEGORY::String:
    case VALUE_CATEGORY::Binary: return source.get_Length();
    case VALUE_CATEGORY::Variant: return IsBinary(targetCode) ? RoomFor(source) : std::nullopt;
    case VALUE_CATEGORY::Date:
    case VALUE_CATEGORY::Time:
    case VALUE_CATEGORY::DateTime:
    case VALUE_CATEGORY::Array: return std::nullopt;
    default: return source.get_MaxChars();
    }
}

uint16_t FlagsFor(I_Value const& source)
{
    return source.get_IsNull() ? kValueNullable : 0;
}

/// Gives a value fresh from the factory the content and null state of `source`. False without a converter.
bool Fill(I_Value const& source, I_Value& result)
{
    bool const isNull = source.get_IsNull();
    if (!isNull && !ConvertValue(&source, &result))
        return false;
    result.put_IsNull(isNull);
    return true;
}

} // namespace

std::optional<uint32_t> RoomFor(I_Value const& source)
{
    switch (source.get_Category()) {
    case VALUE_CATEGORY::String:
    case VALUE_CATEGORY::Binary: return source.get_Length();
    case VALUE_CATEGORY::Array: return std::nullopt;
    case VALUE_CATEGORY::Variant: {
        smart_ptr<I_Value> const held = HeldValue(&source);
        return held ? RoomFor(*held) : std::nullopt;
    }
    case VALUE_CATEGORY::Enum:
        // What is converted is the item's number, which may be longer than every name.
        return std::max(source.get_MaxChars(), static_cast<uint32_t>(FormatInteger(source.get_ULong()).length()));
    default: return source.get_MaxChars();
    }
}

bool ConvertValue(I_Value const* source, I_Value* target)
{
    return ConvertValue(source->get_Type(), target->get_Type(), source, target);
}

bool ConvertValue(uint32_t sourceCode, uint32_t targetCode, I_Value const* source, I_Value* target)
{
    if (sourceCode == TypeCode::kVariant) {
        smart_ptr<I_Value> const held = HeldValue(source);
        return held && ConvertValue(held->get_Type(), targetCode, held.get(), target);
    }
    if (targetCode == TypeCode::kVariant)
        return PutIntoVariant(source, target);

    TypeConverter const converter(sourceCode, targetCode);
    converter.DoConversion(source, target);
    return converter.IsGood();
}

smart_ptr<I_Value> ConvertValue(I_Value const& source, uint32_t targetCode)
{
    std::optional<uint32_t> size = SizeFor(source, targetCode);
    smart_ptr<I_Value> result =
        internal::CreateValue(targetCode, FlagsFor(source), size ? &*size : nullptr, nullptr, source.get_IsRemote());
    if (result)
        Fill(source, *result);
    return result;
}

smart_ptr<I_Value> ConvertValue(I_Value const& source, smart_ptr<I_Type_Enumerated> const& type)
{
    smart_ptr<I_Value> result = internal::CreateValue_Enum(type, FlagsFor(source), source.get_IsRemote());
    return Fill(source, *result) ? result : nullptr;
}

} // namespace xeb
