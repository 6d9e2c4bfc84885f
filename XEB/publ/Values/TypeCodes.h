#pragma once

#include <cstdint>

namespace xeb {

/// The codes that name the kinds of values and fields. Files and packets hold them.
namespace TypeCode {

inline constexpr uint32_t kEmpty = 0;
inline constexpr uint32_t kEnum = 1;
inline constexpr uint32_t kBoolean = 2;
inline constexpr uint32_t kByte = 3;
inline constexpr uint32_t kShort = 4;
inline constexpr uint32_t kUShort = 5;
inline constexpr uint32_t kMedium = 6;
inline constexpr uint32_t kUMedium = 7;
inline constexpr uint32_t kLong = 8;
inline constexpr uint32_t kULong = 9;
inline constexpr uint32_t kLLong = 10;
inline constexpr uint32_t kULLong = 11;
inline constexpr uint32_t kFloat = 12;
inline constexpr uint32_t kDouble = 13;
inline constexpr uint32_t kLDouble = 14;
inline constexpr uint32_t kDecimal = 15;
inline constexpr uint32_t kDate = 16;
inline constexpr uint32_t kTime = 17;
inline constexpr uint32_t kDateTime = 18;
inline constexpr uint32_t kString = 19;
inline constexpr uint32_t kVarChar = 20;
inline constexpr uint32_t kFixedBinary = 21;
inline constexpr uint32_t kVarBinary = 22;
inline constexpr uint32_t kBLOB = 23;
inline constexpr uint32_t kText = 24;
inline constexpr uint32_t kPicture = 25;
inline constexpr uint32_t kSound = 26;
inline constexpr uint32_t kMovie = 27;
inline constexpr uint32_t kRecID = 28;
inline constexpr uint32_t kOID = 29;
inline constexpr uint32_t kObjectPtr = 30;
inline constexpr uint32_t kObjectsPtr = 31;
inline constexpr uint32_t kTimeStamp = 32;
inline constexpr uint32_t kEnum8 = 33;
inline constexpr uint32_t kEnum16 = 34;
inline constexpr uint32_t kSerial32 = 35;
inline constexpr uint32_t kSerial64 = 36;
inline constexpr uint32_t kMoney = 37;
inline constexpr uint32_t kVariant = 38;
inline constexpr uint32_t kArray = 39;
inline constexpr uint32_t kJSON = 40;
inline constexpr uint32_t kJSONB = 41;

/// The codes below this one have no gaps and index the tables.
inline constexpr uint32_t kStandardCount = 42;

inline constexpr uint32_t kCompound = 99;
inline constexpr uint32_t kUserDefined = 100;
inline constexpr uint32_t kPseudoTypeSegmentNumber = 101;

/// What `String2TypeCode` answers for a name that it does not know.
inline constexpr uint32_t kInvalid = UINT32_MAX;

} // namespace TypeCode

/// The families of value kinds.
enum class VALUE_CATEGORY : uint32_t {
    Undefined,
    Integer,
    UInteger,
    Real,
    String,
    Date,
    Time,
    DateTime,
    Binary,
    Enum,
    Compound,
    Money,
    Variant,
    Array,
};

/// Whether `category` holds dates, times or both.
constexpr bool IsTemporal(VALUE_CATEGORY category)
{
    return category == VALUE_CATEGORY::Date || category == VALUE_CATEGORY::Time || category == VALUE_CATEGORY::DateTime;
}

/// Whether every value of `category` takes the same number of bytes.
constexpr bool HasFixedWidth(VALUE_CATEGORY category)
{
    using enum VALUE_CATEGORY;
    switch (category) {
    case Integer:
    case UInteger:
    case Real:
    case Date:
    case Time:
    case DateTime:
    case Enum:
    case Money: return true;
    default: return false;
    }
}

/// How texts are ordered. The other kinds ignore it.
enum class COMPARE_TYPE : uint32_t {
    NatureCompare, ///< By the collation.
    BinaryCompare, ///< By code units.
};

} // namespace xeb
