#include "kernel/sqlite/FieldType.h"

#include "XEB/publ/Values/I_ValueArray.h"
#include "XEB/publ/Values/TypeNames.h"
#include "XEB/publ/Values/ValueFactory.h"
#include "XEB/publ/Values/Value_date.h"
#include "XEB/publ/Values/Value_datetime.h"
#include "XEB/publ/Values/Value_time.h"
#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/SqlText.h"
#include "kernel/sqlite/Utf8.h"

#include <algorithm>
#include <charconv>

namespace kernel::sqlite {
namespace {

using namespace TypeCode;

/// A field with a longer limit than this starts with a buffer that grows.
constexpr uint32_t kMaxReservedLength = 65535;

bool IsAmong(uint32_t code, std::initializer_list<uint32_t> codes)
{
    return std::ranges::find(codes, code) != codes.end();
}

/// A date or time value that keeps its format alive, and so do its clones.
template <class Value>
class Formatted final : public Value {
public:
    explicit Formatted(SharedFormat format) : Value(format.get()), m_format(std::move(format)) {}

    smart_ptr<I_Value> Clone(bool withValue) const override
    {
        return this->CompleteClone(new Formatted(*this), withValue);
    }

private:
    SharedFormat m_format;
};

/// The number at `index` among the parameters of a declaration; 0 when it is not there.
template <class Number>
Number Parameter(Tokens declaration, size_t index)
{
    Number number = 0;
    if (auto const texts = NamesIn(declaration.back().IsGroup() ? declaration.back() : Token{"()"});
        index < texts.size())
        std::from_chars(texts[index].data(), texts[index].data() + texts[index].size(), number);
    return number;
}

FieldType TypeOfAffinity(std::string_view declaration)
{
    String const& affinity = GetSqliteAffinityTypeByName(std::string(declaration).c_str());
    if (affinity == "integer")
        return {kLLong};
    if (affinity == "text")
        return {kVarChar};
    if (affinity == "blob")
        return {kBLOB};
    return {.code = kDouble, .isLoose = affinity == "numeric"};
}

smart_ptr<I_Value> MakeArray(uint32_t itemType, uint32_t count)
{
    smart_ptr<I_Value> const value = internal::CreateValue(kArray, kValueNullable);
    if (itemType != kEmpty) {
        auto const array = query_interface<I_ValueArray>(value);
        array->put_ItemsType(itemType);
        array->put_DimSize(count <= kMaxReservedLength ? count : 0);
    }
    return value;
}

} // namespace

FieldType FieldType::Parse(std::string_view declaration)
{
    std::vector<Token> const words = Tokenize(declaration);
    if (words.empty())
        return {.isLoose = true};

    // A second word, as in "LONG VARCHAR", makes it another system's name, unless it is the one that we add.
    bool const isOneName = words.size() == 1 || words[1].IsGroup() || words[1].Is("TEXT");
    uint32_t const named = isOneName ? String2Type(String(words.front().text)) : kEmpty;
    FieldType type = IsOffered(named) ? FieldType{named} : TypeOfAffinity(declaration);
    if (type.HasLength()) {
        type.length = Parameter<uint32_t>(words, 0);
    } else if (IsAmong(type.code, {kFloat, kDouble})) {
        type.precision = Parameter<uint16_t>(words, 0);
        type.scale = Parameter<uint16_t>(words, 1);
    }
    return type;
}

bool FieldType::IsOffered(uint32_t code)
{
    return code < kStandardCount &&
           !IsAmong(code, {kEmpty, kEnum, kLDouble, kDecimal, kSound, kMovie, kObjectsPtr, kTimeStamp});
}

uint32_t FieldType::LengthOf(I_Value const& value)
{
    if (value.get_IsNull())
        return 0;
    auto const array = query_interface<I_ValueArray>(&value);
    return array ? array->get_DimSize() : value.get_Length();
}

std::string FieldType::Declaration() const
{
    // Only a column declared exactly so becomes the rowid.
    if (IsSerial())
        return "INTEGER";

    std::string declaration = ToUtf8(Type2String(code));
    // By their names alone these would have numeric affinity, and '007' would become 7.
    if (IsAmong(code, {kString, kJSON}))
        declaration += " TEXT";
    if (length != 0)
        declaration += "(" + std::to_string(length) + ")";
    else if (precision != 0 || scale != 0)
        declaration += "(" + std::to_string(precision) + ", " + std::to_string(scale) + ")";
    return declaration;
}

bool FieldType::HasLength() const
{
    return IsAmong(code, {kString, kVarChar, kFixedBinary, kVarBinary, kArray});
}

bool FieldType::IsSerial() const
{
    return IsAmong(code, {kSerial32, kSerial64});
}

bool FieldType::IsEnumerated() const
{
    return IsAmong(code, {kEnum8, kEnum16});
}

bool FieldType::IsBlob() const
{
    return IsAmong(code, {kBLOB, kPicture});
}

smart_ptr<I_Value> FieldType::MakeValue(SharedFormat const& format) const
{
    auto const make = [](uint32_t valueCode, void* first = nullptr, void* second = nullptr) {
        return smart_ptr<I_Value>(internal::CreateValue(valueCode, kValueNullable, first, second));
    };
    // These values cut what they are given to their capacity. With room for one more than the limit, what was too
    // long still is, and is refused when it is written.
    uint32_t capacity = length != 0 && length <= kMaxReservedLength ? length + 1 : 0;
    uint16_t digits = precision;
    uint16_t decimals = scale;

    smart_ptr<I_Value> value;
    switch (code) {
    case kString:
    case kVarChar: value = capacity != 0 ? make(code, &capacity) : make(kText); break;
    case kFixedBinary: value = make(code, &capacity); break;
    case kVarBinary:
    case kBLOB:
    case kPicture: value = make(kVarBinary, &capacity); break;
    case kFloat:
    case kDouble: value = make(code, digits != 0 ? &digits : nullptr, decimals != 0 ? &decimals : nullptr); break;
    case kDate: value = new Formatted<Value_date_null>(format); break;
    case kTime: value = new Formatted<Value_time_null>(format); break;
    case kDateTime: value = new Formatted<Value_datetime_null>(format); break;
    case kEnum8:
    case kEnum16: value = items ? internal::CreateValue_Enum(items, kValueNullable) : make(kUShort); break;
    case kSerial32: value = make(kULong); break;
    case kSerial64: value = make(kULLong); break;
    case kArray: value = MakeArray(itemType, length); break;
    default: value = make(code); break;
    }
    if (!value)
        Refuse("values of the type " + std::to_string(code));
    value->put_IsNull(true);
    return value;
}

} // namespace kernel::sqlite
