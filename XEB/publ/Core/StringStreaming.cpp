/*
 * Writes a string as a length, a flag and raw text, and reads the same layout back, so the two
 * operators have to change together. Reading completes a separate string before the target is
 * touched.
 */
#include "XEB/publ/Core/String.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Storage/I_IStream.h"
#include "XEB/publ/Storage/I_OStream.h"

#include <algorithm>
#include <string>

namespace xeb {
namespace {

[[noreturn]] void ThrowDamaged()
{
    throw xStreamError(ErrorCode::kEndOfStream);
}

/// Reads in portions, so that a damaged length meets the end of the stream before it exhausts the memory.
template <class Char>
String ReadText(I_IStream& stream, int32_t length)
{
    // Counts characters, not bytes: a length of 150000 is read as 65536, 65536 and 18928.
    constexpr int32_t kPortion = 64 * 1024;
    std::basic_string<Char> text;
    for (int32_t done = 0; done < length;) {
        int32_t const count = std::min(length - done, kPortion);
        text.resize(static_cast<size_t>(done + count));
        if constexpr (std::is_same_v<Char, char>)
            stream.get(text.data() + done, static_cast<uint32_t>(count));
        else
            stream.get(text.data() + done, count);

        if (stream.get_Eof())
            ThrowDamaged();
        done += count;
    }
    return String(text.data(), length);
}

} // namespace

I_OStream& operator<<(I_OStream& stream, String const& text)
{
    int32_t const length = text.length();
    stream.put(length);
    if (length == 0)
        return stream;

    stream.put(text.isSingleByte());
    auto const count = static_cast<uint32_t>(length);
    // The length doubles as byte count, which holds just for ASCII: "é" is one unit but two UTF-8
    // bytes.
    if (text.isSingleByte())
        return stream.put(static_cast<void const*>(text.getBufferA()), count);
    // Unsigned arithmetic keeps this in range: 2147483647 units make 4294967294 bytes.
    return stream.put(static_cast<void const*>(text.c_str()), count * uint32_t{sizeof(char16_t)});
}

I_IStream& operator>>(I_IStream& stream, String& text)
{
    int32_t length = 0;
    if (stream.get(length).get_Eof() || length < 0)
        ThrowDamaged();

    // The writer puts no flag after a zero length, so reading one here would consume the next
    // field.
    if (length == 0) {
        text.clear();
        return stream;
    }

    bool isSingleByte = false;
    stream.get(isSingleByte);
    text = isSingleByte ? ReadText<char>(stream, length) : ReadText<char16_t>(stream, length);
    return stream;
}

} // namespace xeb
