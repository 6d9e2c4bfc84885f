#pragma once

#include "XEB/publ/Core/smart_ptr.h"
#include "platform/Export.h"

#include <cstdint>

// The back-pointer slots: the services that the sibling library hands over in its "InitBackpointers" (see Loader.h).
// They start empty, are filled once before other threads run, and are read without a lock. The string factory's slot
// is a member of `String`; the thread hooks' and the thread pool's stand with the threads.

namespace xeb {

class I_Collator;
class I_Converter;
class I_Locale;
class I_Localizable;
class I_PacketQueue;
class String;

/// The name of the encoding whose signature `data` starts with, or null. Stores the signature's length and a status.
WSHARED_API extern char const* (*pwu_detectUnicodeSignature)(char const* data, int32_t length, int32_t* signatureLength,
                                                             int32_t* status);

WSHARED_API extern bool (*pwu_isalpha)(int32_t character);
WSHARED_API extern bool (*pwu_isdigit)(int32_t character);
WSHARED_API extern bool (*pwu_isspace)(int32_t character);
WSHARED_API extern char16_t (*pwu_toupper)(char16_t unit);

/// The C string functions for UTF-16. In a suffix, "u" stands for UTF-16 and "a" for bytes, which count as one unit
/// each.
WSHARED_API extern int32_t (*pwu_strlen)(char16_t const* text);
WSHARED_API extern char16_t* (*pwu_strchr)(char16_t const* text, char16_t unit);
WSHARED_API extern char16_t* (*pwu_strrchr)(char16_t const* text, char16_t unit);
WSHARED_API extern int32_t (*pwu_strcmp_uu)(char16_t const* left, char16_t const* right);
WSHARED_API extern int32_t (*pwu_strcmp_ua)(char16_t const* left, char const* right);
WSHARED_API extern int32_t (*pwu_strcmp_au)(char const* left, char16_t const* right);
WSHARED_API extern int32_t (*pwu_stricmp_uu)(char16_t const* left, char16_t const* right);
WSHARED_API extern int32_t (*pwu_stricmp_ua)(char16_t const* left, char const* right);
WSHARED_API extern int32_t (*pwu_stricmp_au)(char const* left, char16_t const* right);
WSHARED_API extern int32_t (*pwu_strncmp_uu)(char16_t const* left, char16_t const* right, int32_t count);
WSHARED_API extern int32_t (*pwu_strncmp_ua)(char16_t const* left, char const* right, int32_t count);
WSHARED_API extern int32_t (*pwu_strncmp_au)(char const* left, char16_t const* right, int32_t count);
WSHARED_API extern char16_t* (*pwu_strcpy_uu)(char16_t* target, char16_t const* source);
WSHARED_API extern char16_t* (*pwu_strcpy_ua)(char16_t* target, char const* source);
WSHARED_API extern char16_t* (*pwu_strncpy)(char16_t* target, char16_t const* source, int32_t count);
WSHARED_API extern char16_t* (*pwu_strncat)(char16_t* target, char16_t const* source, int32_t count);

/// Orders two texts by a collator; null means the system's. A length of -1 means: up to the NUL.
WSHARED_API extern int32_t (*pwu_strcoll_uu)(char16_t const* left, int32_t leftLength, char16_t const* right,
                                             int32_t rightLength, I_Collator const* collator);
WSHARED_API extern int32_t (*pwu_strcoll_ss)(String const& left, String const& right, I_Collator const* collator);

/// Copies `count` elements one to one; with `terminate`, `target[count]` becomes 0. A unit above 0xFF
/// becomes "?".
WSHARED_API extern void (*pwu_u2a)(char16_t const* source, char* target, int32_t count, bool terminate);
WSHARED_API extern void (*pwu_a2u)(char const* source, char16_t* target, int32_t count, bool terminate);

/// Converts to or from the default encoding as many whole characters as fit, and returns the count written.
WSHARED_API extern int32_t (*pFromUnicodeToDefaultCP)(char16_t const* source, int32_t length, char* target,
                                                      int32_t capacity);
WSHARED_API extern int32_t (*pFromDefaultCPToUnicode)(char const* source, int32_t length, char16_t* target,
                                                      int32_t capacity);

/// Converts from or to the platform's wide text. Stores the length of the whole result and a status, as `I_Converter`
/// does.
WSHARED_API extern char16_t* (*pwu_strFromWCS)(char16_t* target, int32_t capacity, int32_t* needed,
                                               wchar_t const* source, int32_t length, int32_t* status);
WSHARED_API extern wchar_t* (*pwu_strToWCS)(wchar_t* target, int32_t capacity, int32_t* needed, char16_t const* source,
                                            int32_t length, int32_t* status);

/// Makes an exception's text of its code and four parameters, of which an absent one reads "UNKNOWN".
WSHARED_API extern String (*gpFormatErrorMessage)(uint32_t code, char16_t const* const* params);

WSHARED_API extern bool gKernelInServerMode;
WSHARED_API extern bool gGlobalThreadSafe;
WSHARED_API extern char const* gDefaultSysEncoding;

/// Texts published for the sibling libraries and the host, which may replace them.
WSHARED_API extern char const* gServer_WDB_Ext;
WSHARED_API extern char const* gServer_WSP_Ext;
WSHARED_API extern char const* gServer_WDB_DotExt;
WSHARED_API extern char const* gServer_WSP_DotExt;
WSHARED_API extern char const* gKernelVersionString;
WSHARED_API extern char const* gwSqlite_journal_sfx;
WSHARED_API extern char const* gwSqlite_wal_sfx;
WSHARED_API extern char const* gwSqlite_shm_sfx;
WSHARED_API extern char const* gwDuckDB_1_sfx;
WSHARED_API extern char const* gwDuckDB_2_sfx;
WSHARED_API extern char const* gwDuckDB_3_sfx;
WSHARED_API extern char const* gwDuckDB_backup_sfx;
WSHARED_API extern char const* gSysStatisticTableName;

WSHARED_API inline constexpr uint32_t gKernelVersionMajor = 18;
WSHARED_API inline constexpr uint32_t gKernelVersionMinor = 2;
WSHARED_API inline constexpr uint32_t gKernelVersionRevision = 0;
WSHARED_API inline constexpr uint32_t gKernelVersionMinorAndRevision = 0;
WSHARED_API inline constexpr uint32_t gKernelVersionStage = 0x80;
WSHARED_API inline constexpr uint32_t gKernelVersionInternalRelease = 0;
WSHARED_API inline constexpr uint32_t gKernelVersion = 0x12208000;

WSHARED_API inline constexpr bool gEraseInformation = true;

WSHARED_API inline constexpr uint16_t gFloatDefaultPrecision = 6;
WSHARED_API inline constexpr uint16_t gFloatDefaultScale = 5;
WSHARED_API inline constexpr uint16_t gDoubleDefaultPrecision = 15;
WSHARED_API inline constexpr uint16_t gDoubleDefaultScale = 6;

WSHARED_API inline constexpr bool gSequenceDefaultIsCycled = false;
WSHARED_API inline constexpr int64_t gSequenceDefaultMinValue = 1;
WSHARED_API inline constexpr int64_t gSequenceDefaultMaxValue = INT64_MAX - 1;
WSHARED_API inline constexpr int64_t gSequenceDefaultIncrementValue = 1;

namespace internal {

/// The factories behind the functions of the same names.
WSHARED_API extern I_Converter* (*pCreateConverter_void)();
WSHARED_API extern I_Converter* (*pCreateConverter_a)(char const* encoding);
WSHARED_API extern I_Locale* (*pCreateLocale)(char const* name);
WSHARED_API extern smart_ptr<I_Localizable> (*pGetLocalizableSys_Exclusive)();
WSHARED_API extern smart_ptr<I_Localizable> (*pGetLocalizableSys_Shared)();
WSHARED_API extern smart_ptr<I_PacketQueue> (*pCreatePacket)(char const* encoding, bool singleByteText);

[[noreturn]] WSHARED_API void ThrowEmptySlot();

/// Returns what a slot holds. An empty slot throws `std::logic_error`.
template <class T>
T* RequireSlot(T* slot)
{
    if (!slot)
        ThrowEmptySlot();
    return slot;
}

} // namespace internal
} // namespace xeb
