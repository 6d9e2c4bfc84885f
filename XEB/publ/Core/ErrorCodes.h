#pragma once

#include <cstdint>

/// The codes of particular failures. A failure without one carries the `kDefaultCode` of its kind.
namespace xeb::ErrorCode {

inline constexpr uint32_t kMalformedOptionText = 0x54501;

inline constexpr uint32_t kFileInUse = 0x59501;
inline constexpr uint32_t kFileNotFound = 0x59502;
inline constexpr uint32_t kFileAlreadyOpen = 0x59504;
inline constexpr uint32_t kFileReadOnly = 0x59508;
inline constexpr uint32_t kReadPastPages = 0xFFFFFFD9;

inline constexpr uint32_t kEndOfStream = 0x60508;
inline constexpr uint32_t kMalformedNumber = 0x6050A;
inline constexpr uint32_t kShortWrite = 0x6050B;

inline constexpr uint32_t kDateFormat = 0x62501;
inline constexpr uint32_t kDateLimits = 0x62502;
inline constexpr uint32_t kTimeFormat = 0x62503;
inline constexpr uint32_t kTimeLimits = 0x62504;
inline constexpr uint32_t kDateTimeFormat = 0x62505;
inline constexpr uint32_t kDateTimeLimits = 0x62506;
inline constexpr uint32_t kInvalidEnumValue = 0x62509;
inline constexpr uint32_t kArrayIndexOutOfRange = 0x62510;
inline constexpr uint32_t kMalformedArray = 0x62511;
inline constexpr uint32_t kMalformedJson = 0x62512;

inline constexpr uint32_t kUnsupportedPicture = 0x65501;
inline constexpr uint32_t kPictureConversion = 0x65502;

inline constexpr uint32_t kReportPrinting = 0x95515;

inline constexpr uint32_t kUnknownEnumItem = 0x96510;

inline constexpr uint32_t kAspectOutOfRange = 0x98501;
inline constexpr uint32_t kAspectPlaceTaken = 0x98502;

inline constexpr uint32_t kInternal = 0x99000;
inline constexpr uint32_t kWrongCall = 0x99514;

/// The first code of the block that holds `code`: the default code of the kind that owns the block.
constexpr uint32_t BlockOf(uint32_t code)
{
    constexpr uint32_t kBlockSize = 0x1000;
    return code - code % kBlockSize;
}

} // namespace xeb::ErrorCode
