/*
 * Carries out the text operations of scalar kinds through the Print and Read of the subclass.
 * Output passes through Text or WriteText, which check for null before they call Print; input
 * hands the text to Read and then marks the value not null.
 */
#include "XEB/publ/Values/Value_Scalar.h"

namespace xeb {

ShortText Value_Scalar::Text() const
{
    return get_IsNull() ? ShortText() : Print();
}

template <class Char>
Char* Value_Scalar::WriteText(Char* buffer, int32_t maxChars) const
{
    bool const hasRoom = buffer && maxChars >= 1;
    if (hasRoom && !get_IsNull())
        return Print().CopyTo(buffer, maxChars);

    VALUE_CATEGORY const category = get_Category();
    if (category == VALUE_CATEGORY::Integer || category == VALUE_CATEGORY::UInteger)
        return buffer;
    return hasRoom ? ShortText().CopyTo(buffer, maxChars) : nullptr;
}

uint32_t Value_Scalar::get_Length() const
{
    return static_cast<uint32_t>(Text().view().size());
}

char16_t* Value_Scalar::get_String(char16_t* buffer, int32_t maxChars) const
{
    return WriteText(buffer, maxChars);
}

char* Value_Scalar::get_String(char* buffer, int32_t maxChars) const
{
    return WriteText(buffer, maxChars);
}

String Value_Scalar::get_String(int32_t maxChars) const
{
    char16_t units[ShortText::kCapacity + 1];
    char16_t* const last = Text().CopyTo(units, maxChars < 0 ? ShortText::kCapacity : maxChars);
    return String(std::u16string_view(units, last));
}

void Value_Scalar::put_String(char const* begin, char const*)
{
    // Read comes first, so a text that it refuses with an exception leaves the null state alone.
    Read(TextFrom(begin));
    MarkNotNull();
}

void Value_Scalar::put_String(char16_t const* begin, char16_t const*)
{
    Read(TextFrom(begin));
    MarkNotNull();
}

void Value_Scalar::put_String(String const& text)
{
    if (text.isEmpty())
        put_String(u"", nullptr);
    else if (text.isSingleByte())
        put_String(text.getBufferA(), nullptr);
    else
        put_String(text.begin(), text.end());
}

} // namespace xeb
