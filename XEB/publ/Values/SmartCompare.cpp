/*
 * Orders two values of possibly different kinds by trying one ground after another until one
 * decides. Values of one type use their own Compare; then come nulls, then the numbers of both
 * sides, then a conversion of one side to the other's kind, and last the type codes.
 */
#include "XEB/publ/Values/SmartCompare.h"

#include "XEB/publ/Values/I_ValueVariant.h"
#include "XEB/publ/Values/ValueAccess.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "XEB/publ/Values/Value_enum.h"
#include "XEB/publ/Values/Value_money.h"

#include <limits>
#include <optional>

namespace xeb {
namespace {

// A 53-bit double would make 9007199254740993 equal to 9007199254740992.
static_assert(std::numeric_limits<long double>::digits >= 64, "every 64-bit integer must be exact");

/// The number that `value` stands for next to `other`; nothing when it is of no integer, floating or money kind.
std::optional<long double> NumberIn(I_Value const& value, I_Value const& other)
{
    switch (value.get_Category()) {
    case VALUE_CATEGORY::Integer: return value.get_LLong();
    case VALUE_CATEGORY::UInteger: return value.get_ULLong();
    case VALUE_CATEGORY::Real: return value.get_Double();
    case VALUE_CATEGORY::Money: {
        // Next to a floating number, an amount is the double that it would be written as: 0.1 equals 0.1.
        if (other.get_Category() == VALUE_CATEGORY::Real)
            return value.get_Double();
        return static_cast<long double>(LoadStored<int64_t>(&value)) / Value_money::kUnit;
    }
    default: return std::nullopt;
    }
}

bool HasConverter(I_Value const& source, uint32_t targetCode)
{
    // A variant is judged by the kind of value it holds, not by its own type code.
    if (auto const* const variant = InterfaceOf<I_ValueVariant>(&source))
        return get_Convertor(variant->get_VariantValueType(), targetCode) != nullptr;
    return targetCode == TypeCode::kVariant || get_Convertor(source.get_Type(), targetCode) != nullptr;
}

/// `value` as a value of the kind of `model`, or null when it cannot be one.
smart_ptr<I_Value> ConvertLike(I_Value const& value, I_Value const& model)
{
    if (auto const type = GetEnumType(model))
        return ConvertValue(value, type);
    if (!HasConverter(value, model.get_Type()))
        return nullptr;
    smart_ptr<I_Value> converted = ConvertValue(value, model.get_Type());
    // Compare requires a value of the same kind, so a result of another type counts as no
    // conversion.
    return converted && converted->get_Type() == model.get_Type() ? converted : nullptr;
}

bool ConvertsLeft(I_Value const& left, I_Value const& right)
{
    // An enumerated left side stays as it is even when the right is enumerated too; the right is
    // then converted to the left's type.
    if (left.get_Category() == VALUE_CATEGORY::Enum)
        return false;
    return right.get_Category() == VALUE_CATEGORY::Enum || left.get_MaxChars() <= right.get_MaxChars();
}

} // namespace

int32_t SmartCompare(I_Value const& left, I_Value const& right)
{
    if (left.get_Type() == right.get_Type())
        return left.Compare(right);
    if (auto const order = CompareNulls(left, right))
        return *order;

    auto const leftNumber = NumberIn(left, right);
    auto const rightNumber = NumberIn(right, left);
    if (leftNumber && rightNumber)
        return CompareNumbers(*leftNumber, *rightNumber);

    // The converted value keeps its side of the comparison, so the sign needs no reversal.
    if (ConvertsLeft(left, right)) {
        if (auto const converted = ConvertLike(left, right))
            return converted->Compare(right);
    } else if (auto const converted = ConvertLike(right, left)) {
        return left.Compare(*converted);
    }
    // The codes differ here, because equal ones returned at the top, so this result is never 0.
    return CompareNumbers(left.get_Type(), right.get_Type());
}

int32_t SmartCompare(smart_ptr<I_Value const> const& left, smart_ptr<I_Value const> const& right)
{
    // Both pointers must be set; a null value is still an object.
    return SmartCompare(*left, *right);
}

} // namespace xeb
