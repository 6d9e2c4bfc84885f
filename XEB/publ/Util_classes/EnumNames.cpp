/*
 * Translates enumeration values to names and back through one constant table per enumeration.
 * Apart from `Bool2String`, the public functions only pick a table and, for parsing, a fallback;
 * `NameIn` and `ValueIn` do the searching. Both directions read the same rows, so where a parser
 * exists, a name that was written out parses back to its value. There is no mutable state, and the
 * returned names are string literals, which the caller must not free.
 */
#include "XEB/publ/Util_classes/EnumNames.h"

#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/Ascii.h"

namespace xeb {
namespace {

// One row of a table. Both searches take the first match, so the values, and the names without
// regard to case, have to be unique within a table.
template <class Enum>
struct Named {
    Enum value;
    char const* name;
};

constexpr Named<UColAttributeValue> kCollationValues[] = {
    {UColAttributeValue::kDefault, "kDefault"},
    {UColAttributeValue::kPrimary, "kPrimary"},
    {UColAttributeValue::kSecondary, "kSecondary"},
    {UColAttributeValue::kTertiary, "kTertiary"},
    {UColAttributeValue::kQuaternary, "kQuaternary"},
    {UColAttributeValue::kIdentical, "kIdentical"},
    {UColAttributeValue::kOff, "kOff"},
    {UColAttributeValue::kOn, "kOn"},
    {UColAttributeValue::kShifted, "kShifted"},
    {UColAttributeValue::kNonIgnorable, "kNonIgnorable"},
    {UColAttributeValue::kLowerFirst, "kLowerFirst"},
    {UColAttributeValue::kUpperFirst, "kUpperFirst"},
};

// Several of these names differ only in where the underscores stand. The search forgives a
// difference in case but not one in underscores.
constexpr Named<DbMode> kDatabaseModes[] = {
    {DbMode::kDscDatBlbInd, "kDscDatBlbInd"},     {DbMode::kDsc_DatBlbInd, "kDsc_DatBlbInd"},
    {DbMode::kDsc_DatBlb_Ind, "kDsc_DatBlb_Ind"}, {DbMode::kDsc_Dat_Blb_Ind, "kDsc_Dat_Blb_Ind"},
    {DbMode::kDscDatBlb_Ind, "kDscDatBlb_Ind"},   {DbMode::kDscDat_Blb_Ind, "kDscDat_Blb_Ind"},
    {DbMode::kDscDatInd_Blb, "kDscDatInd_Blb"},   {DbMode::kDsc_DatInd_Blb, "kDsc_DatInd_Blb"},
};

constexpr Named<EDateFormat> kDateFormats[] = {
    {EDateFormat::kMDY, "kMDY"}, {EDateFormat::kDMY, "kDMY"}, {EDateFormat::kYMD, "kYMD"},
    {EDateFormat::kMYD, "kMYD"}, {EDateFormat::kDYM, "kDYM"}, {EDateFormat::kYDM, "kYDM"},
};

// These texts are not the constants' own names: `kSqlite` is "wSqlite". Renaming a constant must
// leave its text as it is.
constexpr Named<EWClientHandlerKind> kClientKinds[] = {
    {EWClientHandlerKind::kUnknown, "Unknown"}, {EWClientHandlerKind::kBrindor, "Brindor"},
    {EWClientHandlerKind::kFake, "Fake"},       {EWClientHandlerKind::kREST, "REST"},
    {EWClientHandlerKind::kSqlite, "wSqlite"},  {EWClientHandlerKind::kDuckDB, "wDuckDB"},
};

constexpr Named<EwObjectKind> kObjectKinds[] = {
    {EwObjectKind::kWDB, "WDB"},
    {EwObjectKind::kWSP, "WSP"},
    {EwObjectKind::kSQLITE, "SQLITE"},
    {EwObjectKind::kDUCKDB, "DUCKDB"},
};

constexpr Named<ELinkKind> kLinkKinds[] = {
    {ELinkKind::kObjectPtr, "ObjectPtr"},         {ELinkKind::kObjectsPtr, "ObjectsPtr"},
    {ELinkKind::kBinaryLink, "BinaryLink"},       {ELinkKind::kRdbLink, "RdbLink"},
    {ELinkKind::kPredicateLink, "PredicateLink"}, {ELinkKind::kBinaryWithOrderLink, "BinaryWithOrderLink"},
};

constexpr Named<EOnUpdate> kUpdateActions[] = {
    {EOnUpdate::kSetNull, "SetNull"},
    {EOnUpdate::kCascade, "Cascade"},
    {EOnUpdate::kRestrict, "Restrict"},
    {EOnUpdate::kDefault, "Default"},
};

// Only these texts parse. "python", for example, lacks the prefix that its row has, so
// `String2SP_Language` gives `kSQL` for it.
constexpr Named<SP_Language> kLanguages[] = {
    {SP_Language::kSQL, "SQL"},
    {SP_Language::kPython, "brindor_python"},
    {SP_Language::kJavaScript, "brindor_JS"},
    {SP_Language::kExtension, "extension"},
    {SP_Language::kBuiltin, "builtin"},
};

constexpr Named<EStorageType> kStorageTypes[] = {
    {EStorageType::kStorage_Default, "kStorage_Default"},
    {EStorageType::kStorage_Disk, "kStorage_Disk"},
    {EStorageType::kStorage_RAM, "kStorage_RAM"},
};

constexpr Named<ETableKind> kTableKinds[] = {
    {ETableKind::kTblPermanent, "kTblPermanent"},
    {ETableKind::kTblTemporary, "kTblTemporary"},
    {ETableKind::kTblSystem, "kTblSystem"},
    {ETableKind::kTblResultTable, "kTblResultTable"},
};

constexpr Named<TYPE_CATEGORY> kTypeCategories[] = {
    {TYPE_CATEGORY::wcUnknownType, "wcUnknownType"},     {TYPE_CATEGORY::wcIntegerType, "wcIntegerType"},
    {TYPE_CATEGORY::wcUIntegerType, "wcUIntegerType"},   {TYPE_CATEGORY::wcRealType, "wcRealType"},
    {TYPE_CATEGORY::wcStringType, "wcStringType"},       {TYPE_CATEGORY::wcDateType, "wcDateType"},
    {TYPE_CATEGORY::wcTimeType, "wcTimeType"},           {TYPE_CATEGORY::wcDateTimeType, "wcDateTimeType"},
    {TYPE_CATEGORY::wcBinaryType, "wcBinaryType"},       {TYPE_CATEGORY::wcScalarType, "wcScalarType"},
    {TYPE_CATEGORY::wcCompositeType, "wcCompositeType"}, {TYPE_CATEGORY::wcEnumeratedType, "wcEnumeratedType"},
    {TYPE_CATEGORY::wcMoneyType, "wcMoneyType"},         {TYPE_CATEGORY::wcCollectionType, "wcCollectionType"},
};

// Keyed by a plain number, which `Named` accepts because the search only has to compare values.
constexpr Named<uint16_t> kLinkTypes[] = {{0, "Many"}, {1, "One"}};

// Compares the `value` member of the rows in order. The table's size is deduced from the array, so
// a new row needs no other change here.
template <class Enum, size_t Size>
char const* NameIn(Named<Enum> const (&table)[Size], Enum value)
{
    // Without a match `row` points one past the last row and must not be read.
    auto const* const row = std::ranges::find(table, value, &Named<Enum>::value);
    return row != std::end(table) ? row->name : nullptr;
}

// Takes the fallback from its caller, since the enumerations share no common value for "unknown".
template <class Enum, size_t Size>
Enum ValueIn(Named<Enum> const (&table)[Size], char const* name, Enum fallback)
{
    for (auto const& row : table) {
        // "KMDY" finds the row of `kMDY`, for example.
        if (ascii::EqualsIgnoringCase(row.name, ViewOf(name)))
            return row.value;
    }
    // An unknown name raises no error. The caller can notice it only where the fallback has no row
    // of its own.
    return fallback;
}

} // namespace

char const* Bool2String(bool value)
{
    return value ? "true" : "false";
}

char const* ColAttribValue2String(UColAttributeValue value)
{
    return NameIn(kCollationValues, value);
}

char const* DatabaseMode2String(DbMode value)
{
    return NameIn(kDatabaseModes, value);
}

char const* DateFormat2String(EDateFormat value)
{
    return NameIn(kDateFormats, value);
}

char const* GetClientInfoKindAsString(EWClientHandlerKind value)
{
    return NameIn(kClientKinds, value);
}

char const* GetWObjectKindAsString(EwObjectKind value)
{
    return NameIn(kObjectKinds, value);
}

char const* LinkKind2String(ELinkKind value)
{
    return NameIn(kLinkKinds, value);
}

char const* OnUpdate2String(EOnUpdate value)
{
    return NameIn(kUpdateActions, value);
}

char const* SP_Language2String(SP_Language value)
{
    return NameIn(kLanguages, value);
}

char const* StorageType2String(EStorageType value)
{
    return NameIn(kStorageTypes, value);
}

char const* TableKind2String(ETableKind value)
{
    return NameIn(kTableKinds, value);
}

char const* TypeCategory2String(TYPE_CATEGORY value)
{
    return NameIn(kTypeCategories, value);
}

char const* LinkType2String(uint16_t value)
{
    return NameIn(kLinkTypes, value);
}

UColAttributeValue String2ColAttribValue(char const* name)
{
    // A misspelt name gives the same result as "kDefault", so the caller cannot tell the two
    // apart.
    return ValueIn(kCollationValues, name, UColAttributeValue::kDefault);
}

DbMode String2DatabaseMode(char const* name)
{
    // No row lists `kUnknown`, so the result reveals an unknown name, but `DatabaseMode2String`
    // has no text for it.
    return ValueIn(kDatabaseModes, name, DbMode::kUnknown);
}

EDateFormat String2DateFormat(char const* name)
{
    return ValueIn(kDateFormats, name, EDateFormat::kUnknown);
}

SP_Language String2SP_Language(char const* name)
{
    return ValueIn(kLanguages, name, SP_Language::kSQL);
}

EStorageType String2StorageType(char const* name)
{
    return ValueIn(kStorageTypes, name, EStorageType::kStorage_Default);
}

TYPE_CATEGORY String2TypeCategory(char const* name)
{
    // Unlike the `kUnknown` fallbacks, `wcUnknownType` has a row and so can be turned back into a
    // name.
    return ValueIn(kTypeCategories, name, TYPE_CATEGORY::wcUnknownType);
}

} // namespace xeb
