/*
 * Connects packed dates and times with text in a chosen format. Printing and reading ask
 * DateFormatSource for the format and pass it, with the number or the text, to the writer or
 * reader of the kind, while Load and Store move the number. The kind is settled by if constexpr,
 * so each instantiation compiles its own branch alone.
 */
#include "XEB/publ/Values/Value_Temporal.h"

#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Values/DateReaders.h"
#include "XEB/publ/Values/DateWriters.h"
#include "XEB/publ/Values/ScalarText.h"

namespace xeb {

DTFormat const& DateFormatSource::format() const
{
    // A database takes precedence, and one that returns no format leads to the system's, not to
    // m_format.
    DTFormat const* const format = m_database ? m_database->get_DTFormat() : m_format;
    return format ? *format : DTFormat::System();
}

template <uint32_t kCode>
uint32_t Value_Temporal<kCode>::get_MaxChars() const
{
    // A negative number means a negative year, which needs the sign; TIME keeps its full width and
    // is not loaded.
    bool const lacksSign = kCode != TypeCode::kTime && LoadMoment().encoded >= 0;
    return kTypeTable[kCode].maxChars - (lacksSign ? 1 : 0);
}

template <uint32_t kCode>
int64_t Value_Temporal<kCode>::get_LLong() const
{
    return this->Load();
}

template <uint32_t kCode>
DateTimeEncoded Value_Temporal<kCode>::LoadMoment() const
{
    // A DATE stores no time, so a zero time is packed with it.
    if constexpr (kCode == TypeCode::kDate)
        return DateTimeEncoded::Pack({this->Load()}, {});
    else
        return {this->Load()};
}

template <uint32_t kCode>
void Value_Temporal<kCode>::StoreMoment(DateEncoded date, TimeEncoded time)
{
    if constexpr (kCode == TypeCode::kDate)
        this->Store(date.encoded);
    else if constexpr (kCode == TypeCode::kTime)
        this->Store(time.encoded);
    else
        this->Store(DateTimeEncoded::Pack(date, time).encoded);
}

template <uint32_t kCode>
ShortText Value_Temporal<kCode>::Print() const
{
    if constexpr (kCode == TypeCode::kDate)
        return PrintDate({this->Load()}, Format());
    else if constexpr (kCode == TypeCode::kTime)
        return PrintTime({this->Load()}, Format());
    else
        return PrintDateTime({this->Load()}, Format());
}

template <uint32_t kCode>
void Value_Temporal<kCode>::put_String(char16_t const* begin, char16_t const* end)
{
    Read(TextBetween(begin, end));
    this->MarkNotNull();
}

template <uint32_t kCode>
void Value_Temporal<kCode>::Read(std::string_view text)
{
    ReadText(text);
}

template <uint32_t kCode>
void Value_Temporal<kCode>::Read(std::u16string_view text)
{
    // Missing wide text leaves the stored number as it is; the single-byte form passes even that
    // to ReadText.
    if (text.data())
        ReadText(text);
}

template <uint32_t kCode>
template <class Char>
void Value_Temporal<kCode>::ReadText(std::basic_string_view<Char> text)
{
    if constexpr (kCode == TypeCode::kDate)
        this->Store(ReadDate(text, Format()).encoded);
    else if constexpr (kCode == TypeCode::kTime)
        this->Store(ReadTime(text, Format()).encoded);
    else
        this->Store(ReadDateTime(text, Format()).encoded);
}

template class Value_Temporal<TypeCode::kDate>;
template class Value_Temporal<TypeCode::kTime>;
template class Value_Temporal<TypeCode::kDateTime>;

} // namespace xeb
