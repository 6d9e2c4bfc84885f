/*
 * Converts between UTF-16 and the bytes of an encoding, either as a whole or as far as a fixed
 * buffer allows. Both ways rest on the Convert overloads, which answer the full length even when
 * the result was cut. ConvertAll sizes a string by that length, while DecodeUpTo and EncodeUpTo
 * compare it with the capacity and do extra work when it is larger.
 */
#include "kernel/text/Converters.h"

#include "XEB/publ/Core/TextView.h"
#include "kernel/text/IcuConverter.h"
#include "kernel/text/IcuStatus.h"
#include "kernel/text/Utf8Converter.h"

#include <algorithm>

#include <unicode/utf16.h>

namespace kernel {
namespace {

using xeb::LengthOf;

/// Converts what fits and returns the length of the whole result.
int32_t Convert(xeb::I_Converter& converter, std::string_view source, char16_t* target, int32_t capacity)
{
    int32_t status = xeb::ConversionStatus::kOk;
    int32_t const length = converter.ToUTF16(target, capacity, source.data(), LengthOf(source), status);
    ThrowUnlessDoneOrCut(status);
    return length;
}

int32_t Convert(xeb::I_Converter& converter, std::u16string_view source, char* target, int32_t capacity)
{
    int32_t status = xeb::ConversionStatus::kOk;
    int32_t const length = converter.FromUTF16(target, capacity, source.data(), LengthOf(source), status);
    ThrowUnlessDoneOrCut(status);
    return length;
}

template <class Source, class Result>
void ConvertAll(xeb::I_Converter& converter, Source source, Result& result)
{
    // The first guess is one unit for each unit of source. Encoding "é" as UTF-8 guesses 1, learns
    // that 2 are needed and converts again.
    FillGrowing(result, source.size(),
                [&](auto* target, int32_t capacity) { return Convert(converter, source, target, capacity); });
}

/// At most `length` units of `text`, without splitting a surrogate pair.
std::u16string_view WholeCharacters(std::u16string_view text, size_t length)
{
    // Both bounds guard the indexing. With "A" followed by a pair, a length of 2 would split the
    // pair and becomes 1, while 3 takes everything.
    bool const splitsPair =
        length > 0 && length < text.size() && U16_IS_LEAD(text[length - 1]) && U16_IS_TRAIL(text[length]);
    return text.substr(0, splitsPair ? length - 1 : length);
}

} // namespace

bool IsDefaultEncoding(char const* encoding)
{
    // Null and empty are ruled out before ICU sees the name. Its comparison ignores case and
    // punctuation, so "utf8" matches too.
    return !encoding || !*encoding || ucnv_compareNames(encoding, kDefaultEncoding) == 0;
}

std::unique_ptr<xeb::I_Converter> MakeConverter(char const* encoding)
{
    if (IsDefaultEncoding(encoding))
        return std::make_unique<Utf8Converter>();
    return std::make_unique<IcuConverter>(encoding);
}

xeb::I_Converter& DefaultConverter()
{
    // Never deleted, so it can still be used while other static objects are being destroyed.
    static auto* const converter = new Utf8Converter;
    return *converter;
}

void Decode(xeb::I_Converter& converter, std::string_view bytes, std::u16string& result)
{
    ConvertAll(converter, bytes, result);
}

void Encode(xeb::I_Converter& converter, std::u16string_view text, std::string& result)
{
    ConvertAll(converter, text, result);
}

int32_t DecodeUpTo(xeb::I_Converter& converter, std::string_view bytes, char16_t* target, int32_t capacity)
{
    if (capacity <= 0)
        return 0;
    if (int32_t const length = Convert(converter, bytes, target, capacity); length <= capacity)
        return length;

    // The first attempt may have left half a surrogate pair at the end of `target`, so the text is
    // decoded in full, trimmed and copied over it. The count can therefore be one less than the
    // capacity.
    std::u16string whole;
    Decode(converter, bytes, whole);
    auto const fitting = WholeCharacters(whole, static_cast<size_t>(capacity));
    std::ranges::copy(fitting, target);
    return LengthOf(fitting);
}

int32_t EncodeUpTo(xeb::I_Converter& converter, std::u16string_view text, char* target, int32_t capacity)
{
    if (capacity <= 0)
        return 0;
    if (int32_t const length = Convert(converter, text, target, capacity); length <= capacity)
        return length;

    // The bytes of an arbitrary encoding do not show where a character ends, so the source is cut instead.
    size_t fits = 0;
    // The prefix of `fits` units is taken to fit and that of `tooLong` units is not, until they
    // are neighbours. Five "é" into 4 bytes of UTF-8: 2 units need 4 bytes and fit, 3 need 6 and
    // do not, so 2 are written.
    size_t tooLong = text.size();
    while (tooLong - fits > 1) {
        size_t const middle = fits + (tooLong - fits) / 2;
        if (Convert(converter, WholeCharacters(text, middle), target, capacity) <= capacity)
            fits = middle;
        else
            tooLong = middle;
    }
    // The probes wrote into `target` as well, so the chosen prefix has to be converted once more.
    return Convert(converter, WholeCharacters(text, fits), target, capacity);
}

} // namespace kernel
