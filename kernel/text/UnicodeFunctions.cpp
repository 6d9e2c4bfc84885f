/*
 * Implements the foundation's C-style text functions and puts them into its function slots. Small
 * templates copy and compare units and bytes in the mixed forms, while ICU does character classes,
 * searching, case folding and `wchar_t` conversion. The default code page goes through the default
 * converter, and collation through the shared localizable unless the caller brings a collator.
 * `CompareFolded` stands outside the slots, so that the string class can use the same folding.
 */
#include "kernel/text/UnicodeFunctions.h"

#include "XEB/publ/Core/I_Collator.h"
#include "XEB/publ/Core/Slots.h"
#include "kernel/text/Converters.h"
#include "kernel/text/IcuStatus.h"
#include "kernel/text/SystemLocalizable.h"

#include <algorithm>
#include <climits>

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

namespace kernel {
namespace {

using xeb::LengthOf;
using xeb::ViewOf;

constexpr char16_t UnitOf(char16_t unit)
{
    return unit;
}

// Widening goes through `unsigned char`, so byte 0xE4 becomes 0x00E4 and not 0xFFE4 where `char`
// is signed. Comparisons and copies of bytes rely on this.
constexpr char16_t UnitOf(char byte)
{
    return static_cast<unsigned char>(byte);
}

/// A unit that no byte can hold becomes "?": its low byte might read as a digit or end the text.
constexpr char ByteOf(char16_t unit)
{
    // Cutting U+0131 to its low byte would give 0x31, the digit 1, and U+0100 would give a NUL.
    return unit <= UCHAR_MAX ? static_cast<char>(unit) : '?';
}

// `target` needs room for `count` elements and one more when `terminate` is set. A negative count
// copies nothing but still writes the terminator if asked to.
template <class Source, class Target>
void CopyOneToOne(Source const* source, Target* target, int32_t count, bool terminate)
{
    Target* const end = std::transform(source, source + std::max(count, 0), target, [](Source element) {
        if constexpr (std::is_same_v<Target, char>)
            return ByteOf(element);
        else
            return UnitOf(element);
    });
    if (terminate)
        *end = 0;
}

// Orders by unit value; a count of zero or less gives 0. For "ab" against "abc" the third step
// yields 0 - 0x63 = -99.
template <class Left, class Right>
int32_t CompareUpTo(Left const* left, Right const* right, int32_t count)
{
    for (; count > 0; --count, ++left, ++right) {
        int32_t const difference = UnitOf(*left) - UnitOf(*right);
        // Testing `*left` alone for NUL is enough, since both elements are equal once the
        // difference is zero.
        if (difference != 0 || *left == 0)
            return difference;
    }
    return 0;
}

template <class Left, class Right>
int32_t Compare(Left const* left, Right const* right)
{
    // The bound is there in form only, so both texts must end with a NUL.
    return CompareUpTo(left, right, INT32_MAX);
}

std::u16string_view UnitsOf(char16_t const* text)
{
    return ViewOf(text);
}

// Bytes are widened one by one and not decoded, so this comparison sees the same units as the
// case-sensitive one.
std::u16string UnitsOf(char const* text)
{
    auto const bytes = ViewOf(text);
    std::u16string units(bytes.size(), 0);
    CopyOneToOne(bytes.data(), units.data(), LengthOf(bytes), false);
    return units;
}

template <class Left, class Right>
int32_t CompareIgnoringCase(Left const* left, Right const* right)
{
    return CompareFolded(UnitsOf(left), UnitsOf(right));
}

template <class Char>
char16_t* Copy(char16_t* target, Char const* source)
{
    CopyOneToOne(source, target, LengthOf(ViewOf(source)), true);
    return target;
}

// Once `source` is at its NUL it no longer advances, and the rest is filled with zeros. "ab" with
// a count of 4 writes a, b, 0, 0; with a count of 2 it writes a, b and no terminator.
char16_t* CopyPadded(char16_t* target, char16_t const* source, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        target[i] = *source ? *source++ : u'\0';
    return target;
}

int32_t Collate(char16_t const* left, int32_t leftLength, char16_t const* right, int32_t rightLength,
                xeb::I_Collator const* collator)
{
    // The shared localizable is never released, so dropping the temporary reference here does not
    // destroy it.
    if (!collator)
        collator = SharedLocalizable()->get_Collator();
    return collator->Compare(left, leftLength, right, rightLength);
}

void InstallCharacterFunctions()
{
    xeb::pwu_isalpha = [](int32_t character) -> bool { return u_isalpha(character); };
    xeb::pwu_isdigit = [](int32_t character) -> bool { return u_isdigit(character); };
    xeb::pwu_isspace = [](int32_t character) -> bool { return u_isspace(character); };
    // This is ICU's simple mapping, one unit in and one out: U+00DF stays as it is, while
    // `u_strToUpper` turns it into "SS".
    xeb::pwu_toupper = [](char16_t unit) { return static_cast<char16_t>(u_toupper(unit)); };
}

void InstallStringFunctions()
{
    xeb::pwu_strlen = [](char16_t const* text) { return LengthOf(ViewOf(text)); };
    xeb::pwu_strchr = u_strchr;
    xeb::pwu_strrchr = u_strrchr;
    xeb::pwu_strcpy_uu = Copy;
    xeb::pwu_strcpy_ua = Copy;
    xeb::pwu_strncpy = CopyPadded;
    xeb::pwu_strncat = u_strncat;
    xeb::pwu_u2a = CopyOneToOne;
    xeb::pwu_a2u = CopyOneToOne;
}

void InstallComparisons()
{
    // The type of each slot picks the instantiation, so one template name serves the `uu`, `ua`
    // and `au` forms.
    xeb::pwu_strcmp_uu = Compare;
    xeb::pwu_strcmp_ua = Compare;
    xeb::pwu_strcmp_au = Compare;
    xeb::pwu_strncmp_uu = CompareUpTo;
    xeb::pwu_strncmp_ua = CompareUpTo;
    xeb::pwu_strncmp_au = CompareUpTo;
    xeb::pwu_stricmp_uu = CompareIgnoringCase;
    xeb::pwu_stricmp_ua = CompareIgnoringCase;
    xeb::pwu_stricmp_au = CompareIgnoringCase;
    xeb::pwu_strcoll_uu = Collate;
    xeb::pwu_strcoll_ss = [](xeb::String const& left, xeb::String const& right, xeb::I_Collator const* collator) {
        return Collate(left.c_str(), left.length(), right.c_str(), right.length(), collator);
    };
}

void InstallConversions()
{
    xeb::pFromUnicodeToDefaultCP = [](char16_t const* source, int32_t length, char* target, int32_t capacity) {
        return EncodeUpTo(DefaultConverter(), ViewOf(source, length), target, capacity);
    };
    xeb::pFromDefaultCPToUnicode = [](char const* source, int32_t length, char16_t* target, int32_t capacity) {
        return DecodeUpTo(DefaultConverter(), ViewOf(source, length), target, capacity);
    };
    xeb::pwu_strFromWCS = [](char16_t* target, int32_t capacity, int32_t* needed, wchar_t const* source, int32_t length,
                             int32_t* status) {
        // The slot carries its status as a plain `int32_t`, so `WithStatus` lends the ICU call a
        // `UErrorCode` instead.
        return WithStatus(
            *status, [&](UErrorCode* code) { return u_strFromWCS(target, capacity, needed, source, length, code); });
    };
    xeb::pwu_strToWCS = [](wchar_t* target, int32_t capacity, int32_t* needed, char16_t const* source, int32_t length,
                           int32_t* status) {
        return WithStatus(*status,
                          [&](UErrorCode* code) { return u_strToWCS(target, capacity, needed, source, length, code); });
    };
    xeb::pwu_detectUnicodeSignature = [](char const* data, int32_t length, int32_t* signatureLength, int32_t* status) {
        return WithStatus(*status, [&](UErrorCode* code) {
            return ucnv_detectUnicodeSignature(data, length, signatureLength, code);
        });
    };
}

} // namespace

// Folding may change the length, so U+00DF equals "ss" and texts of different sizes can compare as
// 0. Both lengths are passed on, which lets a NUL inside a text take part in the comparison.
int32_t CompareFolded(std::u16string_view left, std::u16string_view right, uint32_t options)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t const order =
        u_strCaseCompare(left.data(), LengthOf(left), right.data(), LengthOf(right), options, &status);
    ThrowUnlessDoneOrCut(status);
    return order;
}

void InstallUnicodeFunctions()
{
    InstallCharacterFunctions();
    InstallStringFunctions();
    InstallComparisons();
    InstallConversions();
}

} // namespace kernel
