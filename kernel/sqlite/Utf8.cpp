/*
 * Converts text between UTF-16 and UTF-8, by plain copying for ASCII and by ICU for the rest. Both
 * directions size the target for the worst case, let ICU fill it and cut it to the length
 * reported. Unpaired surrogates are refused on the way to UTF-8, while bad bytes are replaced on
 * the way back.
 */
#include "kernel/sqlite/Utf8.h"

#include "XEB/publ/Util_classes/Ascii.h"
#include "kernel/sqlite/Errors.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <limits>

namespace kernel::sqlite {
namespace {

// A single unit needs up to three bytes; a surrogate pair needs four for its two units, so it fits
// as well.
constexpr size_t kMaxBytesPerUnit = 3;
constexpr UChar32 kReplacementCharacter = 0xFFFD;

// ICU counts in int32_t, so a larger size must be refused before the cast.
int32_t ToCount(size_t size)
{
    if (size > size_t{std::numeric_limits<int32_t>::max()})
        Fail<xValueError>("The text is too long to be stored.");
    return static_cast<int32_t>(size);
}

} // namespace

void ToUtf8(std::u16string_view text, std::string& target)
{
    // Most texts are ASCII, whose units are their bytes.
    if (xeb::ascii::AllAscii(text)) {
        target.resize(text.size());
        std::ranges::copy(text, target.begin());
        return;
    }
    int32_t const capacity = ToCount(text.size() * kMaxBytesPerUnit);
    target.resize(static_cast<size_t>(capacity));
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(target.data(), capacity, &length, text.data(), ToCount(text.size()), &status);
    if (U_FAILURE(status))
        Fail<xValueError>("The text holds half a surrogate pair.");
    target.resize(static_cast<size_t>(length));
}

std::string ToUtf8(String const& text)
{
    std::string bytes;
    ToUtf8(text.view(), bytes);
    return bytes;
}

void ToUtf16(std::string_view text, std::u16string& target)
{
    int32_t const size = ToCount(text.size());
    // Most texts are ASCII, whose bytes are their units.
    // Widening in place keeps the target's room: an assignment from bytes would build a whole text first.
    if (xeb::ascii::AllAscii(text)) {
        target.resize(text.size());
        std::copy(text.begin(), text.end(), target.begin());
        return;
    }
    // UTF-16 never needs more units than UTF-8 has bytes: four bytes become two units.
    target.resize(text.size());
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(target.data(), size, &length, text.data(), size, kReplacementCharacter, nullptr, &status);
    target.resize(static_cast<size_t>(length));
}

bool IsUtf8(std::string_view bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    // Without a buffer ICU merely measures, and reports an overflow for good text; only an invalid
    // character means no.
    u_strFromUTF8(nullptr, 0, nullptr, bytes.data(), ToCount(bytes.size()), &status);
    return status != U_INVALID_CHAR_FOUND;
}

void Keep(String& target, std::string_view text)
{
    if (String fresh(text); target != fresh)
        target = std::move(fresh);
}

} // namespace kernel::sqlite
