/*
 * Builds, at compile time, a square table that gives the converter for each pair of standard type
 * codes, and looks pairs up in it. ChooseCell sorts a pair by the category and storage of its two
 * rows in kTypeTable and hands it to a chooser for that group, which returns a function or null.
 * Plain numbers are cast straight from their stored form, while Enum and most Money conversions go
 * through the accessors of the values. A new type or rule therefore belongs in the type table or a
 * chooser, not in the lookup.
 */
#include "XEB/publ/Values/ConverterTable.h"

#include "XEB/publ/Values/ContainerConverters.h"
#include "XEB/publ/Values/DateConverters.h"
#include "XEB/publ/Values/TypeTable.h"
#include "XEB/publ/Values/ValueAccess.h"

#include <array>
#include <type_traits>

namespace xeb {
namespace {

using Category = VALUE_CATEGORY;

// The cells that work on the stored bytes.

template <class From, class To>
void NumberToNumber(I_Value const* source, I_Value* target)
{
    // Works on the raw stored number, so both From and To must match the storage of the two values
    // exactly.
    OverwriteStored(target, CastNumber<To>(LoadStored<From>(source)));
}

/// A Boolean is one digit, which goes in only where two characters fit; otherwise the text is left empty.
template <class From>
void NumberToText(I_Value const* source, I_Value* target)
{
    if constexpr (std::is_same_v<From, bool>)
        PutText(target, target->get_MaxChars() >= 2 ? (LoadStored<bool>(source) ? u"1" : u"0") : u"");
    else
        PutText(target, PrintNumber(LoadStored<From>(source)));
}

template <class To>
void TextToNumber(I_Value const* source, I_Value* target)
{
    // ReadNumber also receives the number now in the target, so the target must hold a stored
    // number before the call. The lambda is generic because the text may arrive in more than one
    // character type.
    VisitText(*source, [&](auto text) { OverwriteStored(target, ReadNumber(text, LoadStored<To>(target))); });
}

// The cells that go through the accessors, where the stored number is not the value or has to be checked.

void ThroughLong(I_Value const* source, I_Value* target)
{
    target->put_Long(source->get_Long());
}

void ThroughLLong(I_Value const* source, I_Value* target)
{
    target->put_LLong(source->get_LLong());
}

void ThroughDouble(I_Value const* source, I_Value* target)
{
    target->put_Double(source->get_Double());
}

void ThroughString(I_Value const* source, I_Value* target)
{
    target->put_String(source->get_String());
}

// Serves DATE to TIME and TIME to DATE, which share no part: the result is midnight or the empty
// date, whatever the source holds.
void ToZero(I_Value const*, I_Value* target)
{
    target->put_Long(0);
}

constexpr bool StoresNumber(TypeRow const& row)
{
    // Relies on the number kinds coming first in StoredAs, in the order of the StoredNumbers
    // tuple. A kind inserted among them in only one of the two places would shift the types of
    // those after it.
    return static_cast<size_t>(row.storage) < std::tuple_size_v<StoredNumbers>;
}

/// The text kinds that take any text; JSON does not.
constexpr bool IsPlainText(TypeRow const& row)
{
    return row.storage == StoredAs::Text && row.code != TypeCode::kJSON;
}

/// FIXEDBINARY and VARBINARY.
constexpr bool IsPlainBinary(TypeRow const& row)
{
    return row.category == Category::Binary && row.storage == StoredAs::Bytes;
}

/// Calls `choose` with a zero of the type that `row` stores, which must be a number.
template <size_t kIndex = 0, class Choose>
constexpr ValueConverter WithStoredType(TypeRow const& row, Choose choose)
{
    // Tries the indices in turn: storage 2 passes 0 and 1 and stops at 2. The last index is taken
    // without a comparison, so a row that stores no number would wrongly get the last type;
    // callers test StoresNumber first.
    if constexpr (kIndex + 1 < std::tuple_size_v<StoredNumbers>) {
        if (static_cast<size_t>(row.storage) != kIndex)
            return WithStoredType<kIndex + 1>(row, choose);
    }
    return choose(std::tuple_element_t<kIndex, StoredNumbers>{});
}

constexpr ValueConverter ChooseNumberCell(TypeRow const& source, TypeRow const& target)
{
    bool const isReal = source.category == Category::Real;
    // Enum and Money are decided before the general case below, which would write their stored
    // number directly and bypass their setters. Whole numbers go through 64 bits, reals and
    // temporal values through get_Long.
    if (target.category == Category::Enum)
        return isReal || IsTemporal(source.category) ? ThroughLong : ThroughLLong;
    if (target.category == Category::Money)
        return isReal ? ThroughDouble : ThroughLLong;
    if (IsPlainText(target))
        return WithStoredType(source, []<class From>(From) { return &NumberToText<From>; });
    if (!StoresNumber(target))
        return nullptr;
    // The two nested calls fix one type each: a source that stores int32_t and a target that
    // stores int64_t give NumberToNumber<int32_t, int64_t>.
    return WithStoredType(source, [&]<class From>(From) {
        return WithStoredType(target, []<class To>(To) { return &NumberToNumber<From, To>; });
    });
}

/// To and from the other numbers, a date or time is its packed number.
constexpr ValueConverter ChooseTemporalCell(TypeRow const& source, TypeRow const& target)
{
    constexpr ValueConverter kToText[] = {Convert_date_str, Convert_time_str, Convert_datetime_str};
    // Rows are sources and columns are targets, both counted from kDate, so the codes of DATE,
    // TIME and DATETIME must stay consecutive and in this order. DATE to DATETIME is row 0, column
    // 2.
    constexpr ValueConverter kToTemporal[][3] = {
        {NumberToNumber<int32_t, int32_t>, ToZero, Convert_date_datetime},
        {ToZero, NumberToNumber<uint32_t, uint32_t>, Convert_time_datetime},
        {Convert_datetime_date, Convert_datetime_time, NumberToNumber<int64_t, int64_t>},
    };

    if (IsPlainText(target))
        return kToText[source.code - TypeCode::kDate];
    if (IsTemporal(target.category))
        return kToTemporal[source.code - TypeCode::kDate][target.code - TypeCode::kDate];
    // Money has no cell here, and ChooseMoneyCell refuses the opposite direction as well.
    return target.category == Category::Money ? nullptr : ChooseNumberCell(source, target);
}

constexpr ValueConverter ChooseMoneyCell(TypeRow const& target)
{
    // Both sides store the same int64_t form, so it is copied as it stands. Toward other kinds the
    // stored number is not the value, and an accessor has to supply it.
    if (target.category == Category::Money)
        return NumberToNumber<int64_t, int64_t>;
    if (target.category == Category::Real)
        return ThroughDouble;
    if (IsPlainText(target))
        return ThroughString;
    return StoresNumber(target) && !IsTemporal(target.category) ? ThroughLLong : nullptr;
}

/// From text or bytes to a kind that stores a number.
constexpr ValueConverter ChooseParsingCell(TypeRow const& source, TypeRow const& target)
{
    constexpr ValueConverter kToTemporal[] = {Convert_str_date, Convert_str_time, Convert_str_datetime};

    // Temporal, Enum and Money targets have to be picked out first, because they store numbers too
    // and would otherwise be filled by TextToNumber. Money is read from text but not from bytes.
    if (IsTemporal(target.category))
        return kToTemporal[target.code - TypeCode::kDate];
    if (target.category == Category::Enum)
        return ThroughString;
    if (target.category == Category::Money)
        return source.storage == StoredAs::Text ? ThroughString : nullptr;
    return WithStoredType(target, []<class To>(To) { return &TextToNumber<To>; });
}

/// Between the kinds of variable length.
constexpr ValueConverter ChooseContainerCell(TypeRow const& source, TypeRow const& target)
{
    // JSON counts as text on the source side, so JSON to plain text is a simple copy, while a JSON
    // target needs its content checked.
    if (source.storage == StoredAs::Text && target.storage == StoredAs::Text)
        return IsPlainText(target) ? Convert_str_str : ConvertTextToJSON;
    // This takes any source stored as bytes, whereas the binary copy below also asks for the
    // Binary category on both sides. Text to binary and binary to JSON end up with no converter.
    if (source.storage == StoredAs::Bytes && IsPlainText(target))
        return ConvertBinaryToText;
    if (IsPlainBinary(source) && IsPlainBinary(target))
        return ConvertBinaryToBinary;
    return source.category == Category::Array && target.category == Category::Array ? ConvertArrayToArray : nullptr;
}

constexpr ValueConverter ChooseCell(TypeRow const& source, TypeRow const& target)
{
    // The order matters: Money and the temporal kinds store numbers as well, and the StoresNumber
    // test would claim them for the plain number cells.
    if (source.category == Category::Money)
        return ChooseMoneyCell(target);
    if (IsTemporal(source.category))
        return ChooseTemporalCell(source, target);
    if (StoresNumber(source))
        return ChooseNumberCell(source, target);
    if (StoresNumber(target))
        return source.storage == StoredAs::None ? nullptr : ChooseParsingCell(source, target);
    return ChooseContainerCell(source, target);
}

// Type codes index kTypeTable directly, so its rows must stand in the order of the codes.
constexpr auto kConverters = [] {
    std::array<std::array<ValueConverter, TypeCode::kStandardCount>, TypeCode::kStandardCount> table{};
    for (uint32_t source = 0; source < TypeCode::kStandardCount; ++source) {
        for (uint32_t target = 0; target < TypeCode::kStandardCount; ++target)
            table[source][target] = ChooseCell(kTypeTable[source], kTypeTable[target]);
    }
    return table;
}();

} // namespace

ValueConverter get_Convertor(uint32_t sourceCode, uint32_t targetCode)
{
    // Both codes are checked before indexing. A code outside the standard range gives null, the
    // same answer as a pair without a converter.
    bool const isInTable = sourceCode < TypeCode::kStandardCount && targetCode < TypeCode::kStandardCount;
    return isInTable ? kConverters[sourceCode][targetCode] : nullptr;
}

} // namespace xeb
