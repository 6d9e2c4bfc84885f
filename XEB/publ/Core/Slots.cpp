#include "XEB/publ/Core/Slots.h"

#include "XEB/publ/Core/I_Converter.h"
#include "XEB/publ/Core/I_Locale.h"
#include "XEB/publ/Core/I_Localizable.h"
#include "XEB/publ/Core/I_Packet.h"

#include <stdexcept>

namespace xeb {

constinit decltype(pwu_detectUnicodeSignature) pwu_detectUnicodeSignature = nullptr;
constinit decltype(pwu_isalpha) pwu_isalpha = nullptr;
constinit decltype(pwu_isdigit) pwu_isdigit = nullptr;
constinit decltype(pwu_isspace) pwu_isspace = nullptr;
constinit decltype(pwu_toupper) pwu_toupper = nullptr;
constinit decltype(pwu_strlen) pwu_strlen = nullptr;
constinit decltype(pwu_strchr) pwu_strchr = nullptr;
constinit decltype(pwu_strrchr) pwu_strrchr = nullptr;
constinit decltype(pwu_strcmp_uu) pwu_strcmp_uu = nullptr;
constinit decltype(pwu_strcmp_ua) pwu_strcmp_ua = nullptr;
constinit decltype(pwu_strcmp_au) pwu_strcmp_au = nullptr;
constinit decltype(pwu_stricmp_uu) pwu_stricmp_uu = nullptr;
constinit decltype(pwu_stricmp_ua) pwu_stricmp_ua = nullptr;
constinit decltype(pwu_stricmp_au) pwu_stricmp_au = nullptr;
constinit decltype(pwu_strncmp_uu) pwu_strncmp_uu = nullptr;
constinit decltype(pwu_strncmp_ua) pwu_strncmp_ua = nullptr;
constinit decltype(pwu_strncmp_au) pwu_strncmp_au = nullptr;
constinit decltype(pwu_strcpy_uu) pwu_strcpy_uu = nullptr;
constinit decltype(pwu_strcpy_ua) pwu_strcpy_ua = nullptr;
constinit decltype(pwu_strncpy) pwu_strncpy = nullptr;
constinit decltype(pwu_strncat) pwu_strncat = nullptr;
constinit decltype(pwu_strcoll_uu) pwu_strcoll_uu = nullptr;
constinit decltype(pwu_strcoll_ss) pwu_strcoll_ss = nullptr;
constinit decltype(pwu_u2a) pwu_u2a = nullptr;
constinit decltype(pwu_a2u) pwu_a2u = nullptr;
constinit decltype(pFromUnicodeToDefaultCP) pFromUnicodeToDefaultCP = nullptr;
constinit decltype(pFromDefaultCPToUnicode) pFromDefaultCPToUnicode = nullptr;
constinit decltype(pwu_strFromWCS) pwu_strFromWCS = nullptr;
constinit decltype(pwu_strToWCS) pwu_strToWCS = nullptr;
constinit decltype(gpFormatErrorMessage) gpFormatErrorMessage = nullptr;

constinit bool gKernelInServerMode = false;
constinit bool gGlobalThreadSafe = false;
constinit char const* gDefaultSysEncoding = nullptr;

constinit char const* gServer_WDB_Ext = "wdb";
constinit char const* gServer_WSP_Ext = "wsp";
constinit char const* gServer_WDB_DotExt = ".wdb";
constinit char const* gServer_WSP_DotExt = ".wsp";
constinit char const* gKernelVersionString = "18.2 ";
constinit char const* gwSqlite_journal_sfx = "-journal";
constinit char const* gwSqlite_wal_sfx = "-wal";
constinit char const* gwSqlite_shm_sfx = "-shm";
constinit char const* gwDuckDB_1_sfx = "duckdb";
constinit char const* gwDuckDB_2_sfx = "ddb";
constinit char const* gwDuckDB_3_sfx = "db";
constinit char const* gwDuckDB_backup_sfx = "wduckdb-backup";
constinit char const* gSysStatisticTableName = "__QueryStatistic__";

namespace internal {

constinit decltype(pCreateConverter_void) pCreateConverter_void = nullptr;
constinit decltype(pCreateConverter_a) pCreateConverter_a = nullptr;
constinit decltype(pCreateLocale) pCreateLocale = nullptr;
constinit decltype(pGetLocalizableSys_Exclusive) pGetLocalizableSys_Exclusive = nullptr;
constinit decltype(pGetLocalizableSys_Shared) pGetLocalizableSys_Shared = nullptr;
constinit decltype(pCreatePacket) pCreatePacket = nullptr;

void ThrowEmptySlot()
{
    throw std::logic_error("The kernel or client library is not loaded: call xeb::Init_BrindorDlls first.");
}

} // namespace internal

I_Converter* CreateConverter()
{
    return internal::RequireSlot(internal::pCreateConverter_void)();
}

I_Converter* CreateConverter(char const* encoding)
{
    return internal::RequireSlot(internal::pCreateConverter_a)(encoding);
}

I_Converter* GetConverter_UTF8()
{
    static I_Converter* const converter = CreateConverter("UTF8");
    return converter;
}

I_Locale* CreateLocale(char const* name)
{
    return internal::RequireSlot(internal::pCreateLocale)(name);
}

smart_ptr<I_Localizable> GetLocalizableSys_Exclusive()
{
    return internal::RequireSlot(internal::pGetLocalizableSys_Exclusive)();
}

smart_ptr<I_Localizable> GetLocalizableSys_Shared()
{
    return internal::RequireSlot(internal::pGetLocalizableSys_Shared)();
}

smart_ptr<I_PacketQueue> CreatePacket(char const* encoding, bool singleByteText)
{
    return internal::RequireSlot(internal::pCreatePacket)(encoding, singleByteText);
}

} // namespace xeb
