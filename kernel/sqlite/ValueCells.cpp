/*
 * Carries content between I_Value objects and SQLite cells, and from one value to another of a
 * different type. ToCell chooses the kind of cell by the value's category. Store is the strict way
 * back and returns false when the cell's kind or the target's width does not suit the content.
 * Convert is the lenient way: apart from arrays and variants it goes through ToCell, applies rules
 * for texts, dates and numbers that mostly end in Store, and throws when nothing fits. Text may be
 * built in the caller's `scratch`, which must stay unchanged while the cell is in use.
 */
#include "kernel/sqlite/ValueCells.h"

#include "XEB/publ/Values/I_ValueArray.h"
#include "XEB/publ/Values/I_ValueBinary.h"
#include "XEB/publ/Values/I_ValueVariant.h"
#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/IsoText.h"
#include "kernel/sqlite/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace kernel::sqlite {
namespace {

using enum Cell::Kind;

/// An amount of money counts ten-thousandths.
constexpr int64_t kMoneyScale = 10000;
/// Up to here, a double holds every integer.
constexpr int64_t kMaxExactInteger = int64_t{1} << 53;
/// Up to here, in ten-thousandths, a double tells every amount from its neighbours.
constexpr int64_t kMaxExactAmount = kMaxExactInteger / 4;

// The range is symmetric, so INT64_MIN lies outside even the limit INT64_MAX. NaN fails both
// comparisons and is never within.
bool IsWithin(auto number, int64_t limit)
{
    return number >= static_cast<decltype(number)>(-limit) && number <= static_cast<decltype(number)>(limit);
}

/// The stored bytes of a value of fixed width.
template <class T>
T Image(I_Value const& value)
{
    // Copied rather than cast, so the value's buffer need not be aligned for T. The value must
    // hold at least that many bytes.
    T image;
    std::memcpy(&image, value.begin(), sizeof image);
    return image;
}

// An empty image, such as a date that did not parse, leaves the target alone and becomes a plain
// false.
template <class T>
bool StoreImage(std::optional<T> const& image, I_Value& target)
{
    if (image)
        target.FromBinaryRepresentation(reinterpret_cast<char const*>(&*image));
    return image.has_value();
}

// The text is built in `scratch`, so the cell has to be used before `scratch` is filled again.
template <class Encoded>
Cell IsoCell(I_Value const& value, std::string& scratch)
{
    scratch.clear();
    AppendIso(scratch, Image<Encoded>(value));
    return scratch;
}

Cell TextCell(I_Value const& value, std::string& scratch)
{
    // Text of single bytes, in a peer's encoding, is only found in a remote value.
    if (value.get_IsRemote())
        ToUtf8(value.get_String().view(), scratch);
    else
        ToUtf8({reinterpret_cast<char16_t const*>(value.begin()), value.get_Length()}, scratch);
    return scratch;
}

// Whole amounts become integers and are exact at any size: 120000 gives 12. Others become reals:
// 125000 gives 12.5.
Cell MoneyCell(int64_t amount)
{
    if (amount % kMoneyScale == 0)
        return amount / kMoneyScale;
    // Beyond this limit neighbouring amounts could end up as the same double, so a fraction is
    // refused rather than altered.
    if (!IsWithin(amount, kMaxExactAmount))
        Fail<xValueError>("The amount has too many digits to be stored exactly.");
    return static_cast<double>(amount) / kMoneyScale;
}

// The reverse of MoneyCell, which must accept both kinds of number since whole amounts are stored
// as integers. The integer is bounded first so that the multiplication cannot overflow.
std::optional<int64_t> AmountOf(Cell const& cell)
{
    if (cell.kind == kInteger && IsWithin(cell.integer, INT64_MAX / kMoneyScale))
        return cell.integer * kMoneyScale;
    if (cell.kind != kReal || !IsWithin(cell.real * kMoneyScale, kMaxExactAmount))
        return std::nullopt;
    int64_t const amount = std::llround(cell.real * kMoneyScale);
    // Dividing back shows whether rounding lost anything. A cell of 0.00001 rounds to 0
    // ten-thousandths, which gives 0 and not the number read, so it is no amount.
    return static_cast<double>(amount) / kMoneyScale == cell.real ? std::optional(amount) : std::nullopt;
}

// Such values can exceed int64_t, which is what a cell's integer is; NumberOf needs this test to
// read the same bits as unsigned again.
bool IsUnsigned64(I_Value const& value)
{
    return value.get_Category() == VALUE_CATEGORY::UInteger && value.get_ByteLength() == sizeof(uint64_t);
}

bool StoreInteger(int64_t number, I_Value& target)
{
    if (target.get_Type() == TypeCode::kBoolean) {
        target.put_Boolean(number != 0);
        // Any other number is reported as a misfit, although the target has been set to true by
        // then. Callers must not rely on the target after false.
        return number == 0 || number == 1;
    }
    target.put_LLong(number);
    // Reading the number back reveals a target too narrow for it: 300 does not come back from a
    // single byte.
    return target.get_LLong() == number;
}

bool StoreReal(Cell const& cell, I_Value& target)
{
    // An integer above 2^53 could change as a double: 9007199254740993 would become
    // 9007199254740992.
    if (cell.kind != kReal && (cell.kind != kInteger || !IsWithin(cell.integer, kMaxExactInteger)))
        return false;
    double const number = cell.kind == kReal ? cell.real : static_cast<double>(cell.integer);
    target.put_Double(number);
    // A target of single precision gives back 0.5 but not 0.1, so the latter counts as a misfit.
    // ConvertNumber tolerates that loss; this does not.
    return target.get_Double() == number;
}

bool StoreText(std::string_view text, I_Value& target)
{
    // Kept per thread so that its room serves the next text as well.
    thread_local std::u16string units;
    ToUtf16(text, units);
    // Room is made for one unit more than the text has: five units ask for 12 bytes.
    if (target.get_Type() == TypeCode::kString && target.get_MaxChars() < units.size())
        target.put_Allocated(static_cast<uint32_t>((units.size() + 1) * sizeof(char16_t)));
    target.put_String(units.data(), units.data() + units.size());
    // A shorter length means that the target has cut the text off.
    return target.get_Length() == units.size();
}

bool StoreBytes(std::string_view bytes, I_Value& target)
{
    auto const size = static_cast<uint32_t>(bytes.size());
    bool const isPlain = target.get_Category() == VALUE_CATEGORY::Binary;
    // Failing to get memory is not a misfit: std::bad_alloc passes through Store, which catches
    // nothing but xValueError.
    if (isPlain && target.get_Allocated() < size && !target.put_Allocated(size))
        throw std::bad_alloc();
    query_interface<I_ValueBinary>(&target)->put_Data(reinterpret_cast<unsigned char const*>(bytes.data()), size);
    // No bytes at all make a value null.
    if (bytes.empty())
        target.put_IsNull(false);
    return true;
}

// The cell's kind must suit the category, with no parsing of numbers: the text "5" does not enter
// an integer here. Reals and money accept both integer and real cells, since either may hold such
// a number.
bool StoreContent(Cell const& cell, I_Value& target)
{
    switch (target.get_Category()) {
    case VALUE_CATEGORY::Integer:
    case VALUE_CATEGORY::UInteger:
    case VALUE_CATEGORY::Enum: return cell.kind == kInteger && StoreInteger(cell.integer, target);
    case VALUE_CATEGORY::Real: return StoreReal(cell, target);
    case VALUE_CATEGORY::Money: return StoreImage(AmountOf(cell), target);
    case VALUE_CATEGORY::String: return cell.kind == kText && StoreText(cell.bytes, target);
    case VALUE_CATEGORY::Date: return cell.kind == kText && StoreImage(ParseIsoDate(cell.bytes), target);
    case VALUE_CATEGORY::Time: return cell.kind == kText && StoreImage(ParseIsoTime(cell.bytes), target);
    case VALUE_CATEGORY::DateTime: return cell.kind == kText && StoreImage(ParseIsoDateTime(cell.bytes), target);
    case VALUE_CATEGORY::Binary:
    case VALUE_CATEGORY::Array:
    case VALUE_CATEGORY::Variant: return cell.kind == kBlob && StoreBytes(cell.bytes, target);
    default: return false;
    }
}

template <class Number>
std::optional<Number> ParseWhole(std::string_view text)
{
    Number number{};
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be a number: "12" is one, while "12a", " 12" and an empty text are
    // not.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

/// The number in `cell`, which `source` gave, as exactly as a long double has it: every 64-bit integer.
std::optional<long double> NumberOf(Cell const& cell, I_Value const& source)
{
    if (cell.kind == kInteger && IsUnsigned64(source))
        return static_cast<uint64_t>(cell.integer);
    if (cell.kind == kInteger)
        return cell.integer;
    if (cell.kind == kReal)
        return cell.real;
    // Text cells also come from dates and times, whose digits must not be taken for a number.
    if (source.get_Category() != VALUE_CATEGORY::String)
        return std::nullopt;
    // The integer types go first because a double would round long numbers; 18446744073709551615
    // fails as signed and is then read exactly as unsigned.
    if (auto const number = ParseWhole<int64_t>(cell.bytes))
        return number;
    if (auto const number = ParseWhole<uint64_t>(cell.bytes))
        return number;
    return ParseWhole<double>(cell.bytes);
}

bool ConvertNumber(long double number, I_Value& target)
{
    if (target.get_Category() == VALUE_CATEGORY::Real) {
        target.put_Double(static_cast<double>(number));
        // Losing digits is accepted, but a finite number that turned into infinity is not.
        return std::isfinite(target.get_Double()) == std::isfinite(number);
    }
    bool const isWhole = number == std::trunc(number);
    // Fractions are rounded to four decimals: 1.23456 makes 12345.6 and is kept as 12346, that is
    // 1.2346. Whole numbers go on to Store, which allows larger amounts.
    if (target.get_Category() == VALUE_CATEGORY::Money && !isWhole) {
        long double const amount = number * kMoneyScale;
        return IsWithin(amount, kMaxExactAmount) && StoreImage(std::optional<int64_t>(std::llround(amount)), target);
    }
    // The range is tested before the cast, since casting a number that is out of range is
    // undefined. Infinity passes as whole but fails here.
    if (IsUnsigned64(target))
        return isWhole && number >= 0 && number <= UINT64_MAX && Store(static_cast<uint64_t>(number), target);
    return isWhole && number >= INT64_MIN && number <= INT64_MAX && Store(static_cast<int64_t>(number), target);
}

bool ConvertArray(I_Value const& source, I_Value& target)
{
    auto const from = query_interface<I_ValueArray>(&source);
    auto const to = query_interface<I_ValueArray>(&target);
    if (!from)
        return false;
    // With equal item types, or a target whose item type is still empty, the bytes can be taken
    // over in one piece.
    if (to->get_ItemsType() == TypeCode::kEmpty || to->get_ItemsType() == from->get_ItemsType())
        return StoreBytes({source.begin(), source.end()}, target);

    target.put_IsNull(false);
    to->put_DimSize(from->get_DimSize());
    // Positions count from 1. The target supplies an item of its own type, which is filled and put
    // back. An item that does not fit makes Convert throw, so the array may be partly filled by
    // then.
    for (uint32_t position = 1; position <= from->get_DimSize(); ++position) {
        smart_ptr<I_Value> const item = to->get_ValueAt(position);
        Convert(*from->get_ValueAt(position), *item);
        to->put_ValueAt(position, item);
    }
    return true;
}

bool ConvertContent(I_Value const& source, I_Value& target)
{
    VALUE_CATEGORY const from = source.get_Category();
    VALUE_CATEGORY const to = target.get_Category();
    // An array converts to an array and to nothing else, nor does anything else become one.
    if (to == VALUE_CATEGORY::Array || from == VALUE_CATEGORY::Array)
        return to == VALUE_CATEGORY::Array && ConvertArray(source, target);

    std::string scratch;
    Cell const cell = ToCell(source, scratch);
    bool const isText = from == VALUE_CATEGORY::String;
    if (to == VALUE_CATEGORY::String) {
        // Bytes are checked first, because Store would replace bad ones by U+FFFD without
        // complaint.
        if (cell.kind == kText || cell.kind == kBlob)
            return IsUtf8(cell.bytes) && Store(cell.bytes, target);
        // A real number's own text is padded and rounded.
        return Store(ToUtf8(from == VALUE_CATEGORY::Real ? String().setDouble(cell.real) : source.get_String()),
                     target);
    }
    // A text gives its UTF-8 bytes. It has to be relabelled as a blob, since Store refuses a text
    // cell for a binary target.
    if (to == VALUE_CATEGORY::Binary)
        return (isText || from == to) && Store(Cell::Blob(cell.bytes), target);
    if (IsTemporal(to)) {
        if (Store(cell, target))
            return true;
        // What is not ISO text is in the database's format, or is a date-time to take a half of.
        bool const isAssignable = isText || from == VALUE_CATEGORY::DateTime;
        if (isAssignable)
            target.Assign(source);
        return isAssignable;
    }

    // Items are matched by name, as the same name can have different numbers in two types. A plain
    // number takes the numeric path below.
    if (to == VALUE_CATEGORY::Enum && (isText || from == to)) {
        target.put_String(source.get_String());
        return true;
    }
    // Case is ignored, so "TRUE" works. Other texts go on as numbers: "1" is true, while "yes" is
    // refused.
    if (target.get_Type() == TypeCode::kBoolean && isText) {
        String const word = source.get_String().toLower();
        if (word == "true" || word == "false")
            return Store(word == "true", target);
    }
    auto const number = NumberOf(cell, source);
    return number && ConvertNumber(*number, target);
}

} // namespace

Cell ToCell(I_Value const& value, std::string& scratch)
{
    VALUE_CATEGORY const category = value.get_Category();
    // Tested before null, so that even a null compound value is refused instead of being stored as
    // null.
    if (category == VALUE_CATEGORY::Compound || category == VALUE_CATEGORY::Undefined)
        Refuse("compound values in records and commands");
    if (value.get_IsNull())
        return {};

    switch (category) {
    case VALUE_CATEGORY::Integer:
    case VALUE_CATEGORY::Enum: return value.get_LLong();
    case VALUE_CATEGORY::UInteger:
        return value.get_Type() == TypeCode::kBoolean ? value.get_Boolean() : value.get_ULLong();
    case VALUE_CATEGORY::Real: return RealCell(value.get_Double());
    case VALUE_CATEGORY::Money: return MoneyCell(Image<int64_t>(value));
    case VALUE_CATEGORY::String: return TextCell(value, scratch);
    case VALUE_CATEGORY::Date: return IsoCell<DateEncoded>(value, scratch);
    case VALUE_CATEGORY::Time: return IsoCell<TimeEncoded>(value, scratch);
    case VALUE_CATEGORY::DateTime: return IsoCell<DateTimeEncoded>(value, scratch);
    // The blob is taken from the value's own bytes and not from `scratch`, so the value too must
    // stay unchanged while the cell is in use.
    default: return Cell::Blob({value.begin(), value.end()});
    }
}

void ToData(ArrayOfValues const* values, std::vector<Datum>& data, std::string& scratch)
{
    // A null array gives no data at all, while a null element gives a null cell.
    data.resize(values ? values->get_Count() : 0);
    for (uint32_t index = 0; index < data.size(); ++index) {
        smart_ptr<I_Value> const& value = (*values)[index];
        // One `scratch` serves all values, so each datum has to be set before the next value is
        // turned into a cell.
        data[index].Set(value ? ToCell(*value, scratch) : Cell());
    }
}

Cell RealCell(double number)
{
    // SQLite would turn NaN into NULL, and the record would silently lose its value.
    if (std::isnan(number))
        Fail<xValueError>("NaN cannot be stored.");
    return number;
}

bool Store(Cell const& cell, I_Value& target)
{
    // Null fits every target, whatever its type.
    if (cell.IsNull()) {
        target.put_IsNull(true);
        return true;
    }
    try {
        return StoreContent(cell, target);
    } catch (xValueError const&) {
        // A number that is no item, or a text that is not JSON.
        return false;
    }
}

uint32_t NaturalType(Cell::Kind kind)
{
    switch (kind) {
    case kInteger: return TypeCode::kLLong;
    case kReal: return TypeCode::kDouble;
    case kBlob: return TypeCode::kBLOB;
    // Null has no type of its own and is treated as text.
    default: return TypeCode::kText;
    }
}

void Convert(I_Value const& source, I_Value& target)
{
    smart_ptr<I_Value const> content = &source;
    // A variant is unwrapped first, so that the rules apply to what it holds; one that holds
    // nothing makes the target null.
    if (auto const variant = query_interface<I_ValueVariant>(&source))
        content = variant->get_VariantValue();

    // A null compound value is let through, so that ToCell refuses it if the target is neither
    // array nor variant. A variant target takes the content with its type, without conversion.
    if (!content || (content->get_IsNull() && content->get_Category() != VALUE_CATEGORY::Compound))
        target.put_IsNull(true);
    else if (auto const variant = query_interface<I_ValueVariant>(&target))
        variant->put_VariantValue(content);
    else if (!ConvertContent(*content, target))
        Fail<xValueError>("This value of the type " + ToUtf8(content->get_TypeString()) + " does not fit the type " +
                          ToUtf8(target.get_TypeString()) + ".");
}

} // namespace kernel::sqlite
