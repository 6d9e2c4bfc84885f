#pragma once

#include "XEB/publ/Values/TypeCodes.h"
#include "XEB/publ/Values/ValueCreators.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

namespace xeb {

/// What a converter finds between a value's `begin` and `end`.
enum class StoredAs {
    Boolean,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Text,  ///< UTF-16 units.
    Bytes, ///< Read as single-byte text.
    None,  ///< Nothing that a converter reads.
};

/// All that follows from a type code. The names, the factory, the fixed-width kinds and the conversion table
/// are made from these rows. A null name or creator means that the code has none.
struct TypeRow {
    uint32_t code;
    char const* literalName; ///< As in the typed literal LONG'5'.
    char const* displayName;
    char const* fieldTypeName;
    VALUE_CATEGORY category;
    StoredAs storage;
    uint32_t maxChars; ///< The longest text of a fixed-width kind.
    ValueCreator creator;
};

/// The standard codes stand at their own index.
inline constexpr auto kTypeTable = [] {
    using namespace TypeCode;
    using enum VALUE_CATEGORY;
    using S = StoredAs;
    // clang-format off
    return std::to_array<TypeRow>({
        {kEmpty,       nullptr,       "Empty",              "Empty",       Undefined, S::None,    0,  nullptr},
        {kEnum,        "ENUM",        "Enum",               "Enum",        Enum,      S::UInt32,  10, nullptr},
        {kBoolean,     "BOOLEAN",     "Boolean",            "Boolean",     UInteger,  S::Boolean, 7,  CreateValueBoolean},
        {kByte,        "BYTE",        "Byte",               "Byte",        UInteger,  S::UInt8,   3,  CreateValueByte},
        {kShort,       "SHORT",       "Short",              "Short",       Integer,   S::Int16,   6,  CreateValueShort},
        {kUShort,      "USHORT",      "Unsigned Short",     "UShort",      UInteger,  S::UInt16,  5,  CreateValueUShort},
        {kMedium,      "MEDIUM",      "Medium",             "Medium",      Integer,   S::Int32,   11, CreateValueMedium},
        {kUMedium,     "UMEDIUM",     "Unsigned Medium",    "UMedium",     UInteger,  S::UInt32,  10, CreateValueUMedium},
        {kLong,        "LONG",        "Long",               "Long",        Integer,   S::Int32,   11, CreateValueLong},
        {kULong,       "ULONG",       "Unsigned Long",      "ULong",       UInteger,  S::UInt32,  10, CreateValueULong},
        {kLLong,       "LLONG",       "Long Long",          "LLong",       Integer,   S::Int64,   20, CreateValueLLong},
        {kULLong,      "ULLONG",      "Unsigned Long Long", "ULLong",      UInteger,  S::UInt64,  20, CreateValueULLong},
        {kFloat,       "FLOAT",       "Float",              "Float",       Real,      S::Float,   20, CreateValueFloat},
        {kDouble,      "DOUBLE",      "Double",             "Double",      Real,      S::Double,  40, CreateValueDouble},
        {kLDouble,     "LDOUBLE",     "Long Double",        "LDouble",     Real,      S::None,    0,  nullptr},
        {kDecimal,     "DECIMAL",     "Decimal",            "Decimal",     Real,      S::Double,  40, nullptr},
        {kDate,        "DATE",        "Date",               "Date",        Date,      S::Int32,   11, CreateValueDate},
        {kTime,        "TIME",        "Time",               "Time",        Time,      S::UInt32,  12, CreateValueTime},
        {kDateTime,    "DATETIME",    "DateTime",           "DateTime",    DateTime,  S::Int64,   24, CreateValueDateTime},
        {kString,      "STRING",      "String",             "String",      String,    S::Text,    0,  CreateValueString},
        {kVarChar,     "VARCHAR",     "VarChar",            "VarChar",     String,    S::Text,    0,  CreateValueVarChar},
        {kFixedBinary, "FIXEDBINARY", "Fixed Binary",       "FixedBinary", Binary,    S::Bytes,   0,  CreateValueFixedBinary},
        {kVarBinary,   "VARBINARY",   "VarBinary",          "VarBinary",   Binary,    S::Bytes,   0,  CreateValueVarBinary},
        {kBLOB,        "BLOB",        "BLOB",               "BLOB",        UInteger,  S::None,    0,  CreateValueBLOB},
        {kText,        "TEXT",        "Text",               "Text",        String,    S::Text,    0,  CreateValueText},
        {kPicture,     "PICTURE",     "Picture",            "Picture",     Binary,    S::None,    0,  CreateValueBLOB},
        {kSound,       "SOUND",       "Sound",              "Sound",       Undefined, S::None,    0,  nullptr},
        {kMovie,       "MOVIE",       nullptr,              "Movie",       Undefined, S::None,    0,  nullptr},
        {kRecID,       "RECID",       "RecID",              "RecID",       UInteger,  S::UInt32,  10, CreateValueULong},
        {kOID,         "OID",         "OID",                "OID",         UInteger,  S::UInt64,  20, CreateValueULLong},
        {kObjectPtr,   "OBJECTPTR",   "ObjectPtr",          "ObjectPtr",   UInteger,  S::UInt32,  10, CreateValueObjectPtr},
        {kObjectsPtr,  "OBJECTSPTR",  "ObjectsPtr",         "ObjectsPtr",  UInteger,  S::UInt64,  20, nullptr},
        {kTimeStamp,   "TIMESTAMP",   "TimeStamp",          "TimeStamp",   UInteger,  S::UInt64,  20, nullptr},
        {kEnum8,       "ENUM8",       "Enum8",              "Enum8",       Enum,      S::UInt8,   3,  nullptr},
        {kEnum16,      "ENUM16",      "Enum16",             "Enum16",      Enum,      S::UInt16,  5,  nullptr},
        {kSerial32,    nullptr,       nullptr,              "Serial32",    Undefined, S::None,    0,  nullptr},
        {kSerial64,    nullptr,       nullptr,              "Serial64",    Undefined, S::None,    0,  nullptr},
        {kMoney,       "MONEY",       "Money",              "Money",       Money,     S::Int64,   21, CreateValueMoney},
        {kVariant,     "VARIANT",     "Variant",            "Variant",     Variant,   S::Bytes,   0,  CreateValueVariant},
        {kArray,       "ARRAY",       "Array",              "Array",       Array,     S::None,    0,  CreateValueArray},
        {kJSON,        "JSON",        "JSON",               "JSON",        String,    S::Text,    0,  CreateValueJSON},
        {kJSONB,       "JSONB",       "JSONB",              "JSONB",       Binary,    S::None,    0,  CreateValueJSONB},
        {kCompound,    nullptr,       "Compound",           "Compound",    Compound,  S::None,    0,  nullptr},
        {kUserDefined, nullptr,       nullptr,              "UserDefined", Undefined, S::None,    0,  nullptr},
    });
    // clang-format on
}();

/// The row of `code`, or null when it has none.
constexpr TypeRow const* FindTypeRow(uint32_t code)
{
    if (code < TypeCode::kStandardCount)
        return &kTypeTable[code];
    for (std::size_t index = TypeCode::kStandardCount; index < kTypeTable.size(); ++index) {
        if (kTypeTable[index].code == code)
            return &kTypeTable[index];
    }
    return nullptr;
}

/// The native types of the numeric forms of `StoredAs`, in its order.
using StoredNumbers = std::tuple<bool, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double>;

template <StoredAs kStorage>
using NumberStoredAs = std::tuple_element_t<static_cast<std::size_t>(kStorage), StoredNumbers>;

/// The native number that the fixed-width kind `kCode` holds.
template <uint32_t kCode>
using NumberOf = NumberStoredAs<kTypeTable[kCode].storage>;

} // namespace xeb
