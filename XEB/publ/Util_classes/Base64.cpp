/*
 * Converts bytes to base64 text and back, leaving the coding to the platform layer and adding line
 * breaks and the change to code units.
 */
#include "XEB/publ/Util_classes/Base64.h"

#include "platform/Base64.h"

#include <algorithm>

namespace xeb {
namespace {

std::string BreakIntoLines(std::string_view text)
{
    constexpr std::size_t kLineLength = 76;
    constexpr std::string_view kLineBreak = "\r\n";

    std::string lines;
    // 200 characters hold two full lines, so 204 are reserved.
    lines.reserve(text.size() + text.size() / kLineLength * kLineBreak.size());
    // A text of exactly 76 characters also gets its line break, and an empty rest follows.
    for (; text.size() >= kLineLength; text.remove_prefix(kLineLength))
        lines.append(text.substr(0, kLineLength)).append(kLineBreak);
    lines += text;
    return lines;
}

} // namespace

String DataToBase64(void const* data, uint32_t length, bool lineBreaks)
{
    return String(DataToBase64AsStdString(data, length, lineBreaks));
}

std::string DataToBase64AsStdString(void const* data, uint32_t length, bool lineBreaks)
{
    if (!data)
        return {};
    std::string text = platform::encodeBase64({static_cast<char const*>(data), length});
    if (lineBreaks)
        text = BreakIntoLines(text);
    return text;
}

String DataFromBase64(String const& text)
{
    std::string const bytes = platform::decodeBase64(text.bytes()).value_or("");
    std::u16string units(bytes.size(), u'\0');
    // Going through unsigned char keeps byte 0xFF at 0x00FF; a signed char would be extended to
    // 0xFFFF.
    std::ranges::transform(bytes, units.begin(), [](char byte) { return static_cast<unsigned char>(byte); });
    return String(units);
}

} // namespace xeb
