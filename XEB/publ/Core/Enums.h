#pragma once

#include <cstdint>

// The enumerations that also travel as text; see EnumNames.h. Their numbers are stored in files.

namespace xeb {

/// The values of a collator's settings.
enum class UColAttributeValue : int32_t {
    kDefault = -1,
    kPrimary = 0,
    kSecondary = 1,
    kTertiary = 2,
    kQuaternary = 3,
    kIdentical = 15,
    kOff = 16,
    kOn = 17,
    kShifted = 20,
    kNonIgnorable = 21,
    kLowerFirst = 24,
    kUpperFirst = 25,
};

/// How the description, data, BLOBs and indexes of a database are split into files; "_" separates two files.
enum class DbMode : int32_t {
    kUnknown = -1,
    kDscDatBlbInd = 1,
    kDsc_DatBlbInd,
    kDsc_DatBlb_Ind,
    kDsc_Dat_Blb_Ind,
    kDscDatBlb_Ind,
    kDscDat_Blb_Ind,
    kDscDatInd_Blb,
    kDsc_DatInd_Blb,
};

/// The order of month, day and year in the text of a date.
enum class EDateFormat : int32_t { kUnknown = -1, kMDY, kDMY, kYMD, kMYD, kDYM, kYDM };

/// What serves a client of a server.
enum class EWClientHandlerKind : int32_t { kUnknown, kBrindor, kFake, kREST, kSqlite, kDuckDB };

/// The kinds of document that a server holds.
enum class EwObjectKind : int32_t { kWDB, kWSP, kSQLITE, kDUCKDB };

enum class ELinkKind : int32_t { kObjectPtr, kObjectsPtr, kBinaryLink, kRdbLink, kPredicateLink, kBinaryWithOrderLink };

/// What happens to the records that refer to a key when the key changes.
enum class EOnUpdate : int32_t { kNoAction, kSetNull, kCascade, kRestrict, kDefault };

/// The languages of stored procedures.
enum class SP_Language : int32_t { kSQL, kPython, kJavaScript, kExtension, kBuiltin };

enum class EStorageType : int32_t { kStorage_Default, kStorage_Disk, kStorage_RAM };

enum class ETableKind : int32_t { kTblPermanent, kTblTemporary, kTblSystem, kTblResultTable };

/// The categories of field types.
enum class TYPE_CATEGORY : int32_t {
    wcUnknownType,
    wcIntegerType,
    wcUIntegerType,
    wcRealType,
    wcStringType,
    wcDateType,
    wcTimeType,
    wcDateTimeType,
    wcBinaryType,
    wcScalarType,
    wcCompositeType,
    wcEnumeratedType,
    wcMoneyType,
    wcCollectionType,
};

} // namespace xeb
