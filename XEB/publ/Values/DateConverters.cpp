/*
 * Converts dates and times to and from text, and moves the date or time half into or out of a
 * DATETIME. Each cell loads the packed number, lets a reader, a writer or the packing functions
 * work on it, and stores the packed result. The format comes from whichever side is the calendar
 * value: the source when writing text, the target when reading it.
 */
#include "XEB/publ/Values/DateConverters.h"

#include "XEB/publ/Values/DateReaders.h"
#include "XEB/publ/Values/DateWriters.h"
#include "XEB/publ/Values/I_ValueDate.h"
#include "XEB/publ/Values/I_ValueDateTime.h"
#include "XEB/publ/Values/I_ValueTime.h"
#include "XEB/publ/Values/TypeTable.h"
#include "XEB/publ/Values/ValueAccess.h"

namespace xeb {
namespace {

template <class Interface>
DTFormat const& FormatOf(I_Value const* value)
{
    // A value that does not offer the interface falls back to the format of the system.
    auto const* const calendar = InterfaceOf<Interface>(value);
    return calendar ? *calendar->get_DTFormat() : DTFormat::System();
}

template <class Encoded>
Encoded LoadEncoded(I_Value const* value)
{
    // The load type follows the packed struct: int32_t for a date, uint32_t for a time, int64_t
    // for both together.
    return {LoadStored<decltype(Encoded::encoded)>(value)};
}

/// Gives the text of `source` to `read`, one of the checked readers, and stores the result in `target`.
template <class Reader>
void ReadInto(I_Value const* source, I_Value* target, uint32_t targetCode, Reader read)
{
    bool const isBinary = source->get_Category() != VALUE_CATEGORY::String;
    // Binary data without a buffer leaves the target unchanged.
    if (isBinary && !source->begin())
        return;
    VisitText(*source, [&](auto text) {
        // The cut applies to binary sources alone, so that bytes behind the longest possible text
        // do not reach the reader. Shorter data passes whole, since substr stops at its end.
        OverwriteStored(target, read(isBinary ? text.substr(0, kTypeTable[targetCode].maxChars) : text).encoded);
    });
}

} // namespace

void Convert_date_str(I_Value const* source, I_Value* target)
{
    PutText(target, PrintDate(LoadEncoded<DateEncoded>(source), FormatOf<I_ValueDate>(source)));
}

void Convert_time_str(I_Value const* source, I_Value* target)
{
    PutText(target, PrintTime(LoadEncoded<TimeEncoded>(source), FormatOf<I_ValueTime>(source)));
}

void Convert_datetime_str(I_Value const* source, I_Value* target)
{
    PutText(target, PrintDateTime(LoadEncoded<DateTimeEncoded>(source), FormatOf<I_ValueDateTime>(source)));
}

void Convert_str_date(I_Value const* source, I_Value* target)
{
    DTFormat const& format = FormatOf<I_ValueDate>(target);
    // The lambda is generic so that the reader can be built for whichever character type VisitText
    // delivers; it borrows the format only for the duration of the call.
    ReadInto(source, target, TypeCode::kDate, [&](auto text) { return ReadDate(text, format); });
}

void Convert_str_time(I_Value const* source, I_Value* target)
{
    DTFormat const& format = FormatOf<I_ValueTime>(target);
    ReadInto(source, target, TypeCode::kTime, [&](auto text) { return ReadTime(text, format); });
}

void Convert_str_datetime(I_Value const* source, I_Value* target)
{
    DTFormat const& format = FormatOf<I_ValueDateTime>(target);
    ReadInto(source, target, TypeCode::kDateTime, [&](auto text) { return ReadDateTime(text, format); });
}

void Convert_date_datetime(I_Value const* source, I_Value* target)
{
    // The target is read before it is overwritten, so it must already hold a valid packed number.
    // With 10:30 in the target, a new date keeps 10:30.
    TimeEncoded const time = LoadEncoded<DateTimeEncoded>(target).time();
    OverwriteStored(target, DateTimeEncoded::Pack(LoadEncoded<DateEncoded>(source), time).encoded);
}

void Convert_time_datetime(I_Value const* source, I_Value* target)
{
    DateEncoded const date = LoadEncoded<DateTimeEncoded>(target).date();
    // Here the date half is the one carried over; a target that was still zero ends up with the
    // empty date and the new time.
    OverwriteStored(target, DateTimeEncoded::Pack(date, LoadEncoded<TimeEncoded>(source)).encoded);
}

void Convert_datetime_date(I_Value const* source, I_Value* target)
{
    // Takes the high 32 bits as a signed number, which keeps the sign of the year; the time is
    // dropped.
    OverwriteStored(target, LoadEncoded<DateTimeEncoded>(source).date().encoded);
}

void Convert_datetime_time(I_Value const* source, I_Value* target)
{
    OverwriteStored(target, LoadEncoded<DateTimeEncoded>(source).time().encoded);
}

} // namespace xeb
