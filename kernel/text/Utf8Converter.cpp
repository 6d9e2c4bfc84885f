#include "kernel/text/Utf8Converter.h"

#include "kernel/text/IcuStatus.h"

#include <unicode/ustring.h>

namespace kernel {
namespace {

constexpr uint8_t kMaxBytesPerUnit = 3;
constexpr UChar32 kReplacementCharacter = 0xFFFD;

} // namespace

uint8_t Utf8Converter::get_MaxCharSize() const
{
    return kMaxBytesPerUnit;
}

int32_t Utf8Converter::FromUTF16(char* target, int32_t capacity, char16_t const* source, int32_t length,
                                 int32_t& status)
{
    return WithStatus(status, [&](UErrorCode* code) {
        int32_t needed = 0;
        u_strToUTF8WithSub(target, capacity, &needed, source, length, kReplacementCharacter, nullptr, code);
        return needed;
    });
}

int32_t Utf8Converter::ToUTF16(char16_t* target, int32_t capacity, char const* source, int32_t length, int32_t& status)
{
    return WithStatus(status, [&](UErrorCode* code) {
        int32_t needed = 0;
        u_strFromUTF8WithSub(target, capacity, &needed, source, length, kReplacementCharacter, nullptr, code);
        return needed;
    });
}

} // namespace kernel
