/*
 * Hands out pointers to string literals, which stay valid for the whole run and must not be freed.
 */
#include "XEB/publ/Util_classes/UnicodeSignatures.h"

#include <cstddef>

namespace xeb {
namespace {

template <size_t Size>
char const* Signature(char const (&literal)[Size], uint32_t* length)
{
    // `Size` counts the literal's closing NUL, so the three UTF-8 bytes arrive as 4 and are
    // reported as 3. A null `length` is skipped.
    if (length)
        *length = Size - 1;
    return literal;
}

} // namespace

char const* Get_FileSignature_UTF_8(uint32_t* length)
{
    return Signature("\xEF\xBB\xBF", length);
}

char const* Get_FileSignature_UTF_16(uint32_t* length)
{
    return Signature("\xFF\xFE", length);
}

char const* Get_FileSignature_UTF_32(uint32_t* length)
{
    // Two of the four bytes are zero, so `strlen` would stop at 2; callers need the reported
    // length.
    return Signature("\xFF\xFE\x00\x00", length);
}

char const* Get_FileSignature_UTF_SCCU(uint32_t* length)
{
    return Signature("\x0E\xFE\xFF", length);
}

char const* Get_FileSignature_UTF_BOCU_1(uint32_t* length)
{
    return Signature("\xFB\xEE\x28", length);
}

char const* Get_FileSignature_UTF_EBCDIC(uint32_t* length)
{
    return Signature("\xDD\x73\x66\x73", length);
}

char const* Get_FileSignature_UTF_7(uint32_t* length)
{
    return Signature("\x2B\x2F\x76\x38", length);
}

} // namespace xeb
