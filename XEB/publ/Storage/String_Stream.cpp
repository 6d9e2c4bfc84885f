/*
 * Appends text to the target string, ignoring null text and sending single characters and indents
 * through the same put.
 */
#include "XEB/publ/Storage/String_Stream.h"

#include "XEB/publ/Core/Slots.h"

namespace xeb {

I_OStream& String_Stream::put(char const* text, int32_t length)
{
    if (text)
        m_target->append(text, length);
    return *this;
}

I_OStream& String_Stream::put(char16_t const* text, int32_t length)
{
    if (text)
        m_target->append(text, length);
    return *this;
}

I_OStream& String_Stream::put(char value)
{
    char16_t unit = 0;
    // The count of converted units is passed as the length, so only a unit that was really
    // produced is appended.
    return put(&unit, pFromDefaultCPToUnicode(&value, 1, &unit, 1));
}

I_OStream& String_Stream::WriteIndent()
{
    std::u16string_view const tabs = m_indent.Text();
    return put(tabs.data(), static_cast<int32_t>(tabs.size()));
}

uint64_t String_Stream::get_ByteSize() const
{
    return static_cast<uint64_t>(m_target->length());
}

} // namespace xeb
