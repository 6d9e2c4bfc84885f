#pragma once

#include "XEB/publ/Values/DTFormat.h"
#include "XEB/publ/Values/DateEncodings.h"
#include "XEB/publ/Values/Value_Fixed.h"

#include <concepts>
#include <cstddef>

namespace xeb {

class I_Database;

/// Where a date or time value finds its format: in a database, in a format of the caller's, or, given null, in the
/// system's. It holds no reference, so the database or format must outlive the value and its clones.
class WSHARED_API DateFormatSource {
public:
    DateFormatSource(std::nullptr_t = nullptr) {}
    DateFormatSource(DTFormat const* format) : m_format(format) {}
    DateFormatSource(I_Database const* database) : m_database(database) {}

    template <std::derived_from<I_Database> Database>
    DateFormatSource(smart_ptr<Database> const& database) : m_database(database.get())
    {}

    /// A database is asked each time.
    DTFormat const& format() const;

private:
    I_Database const* m_database = nullptr;
    DTFormat const* m_format = nullptr;
};

/// What DATE, TIME and DATETIME share: a packed number whose text follows a format (see DateWriters.h and
/// DateReaders.h). Of the numeric accessors, only those that the subclass names reach the packed number.
template <uint32_t kCode>
class WSHARED_API Value_Temporal : public Value_Fixed<kCode> {
public:
    explicit Value_Temporal(DateFormatSource formatSource) : m_formatSource(formatSource) {}

    /// The width of the text, which has room for a sign only when the year is negative.
    uint32_t get_MaxChars() const override;

    int64_t get_LLong() const override;

    /// Unlike the single-byte form, this one reads the text only up to `end`, or to the terminator when `end` is
    /// null.
    using Value_Fixed<kCode>::put_String;
    void put_String(char16_t const* begin, char16_t const* end) override;

protected:
    DTFormat const& Format() const { return m_formatSource.format(); }

    /// The value as a date-time; the half that the kind does not have is 0 when read, and dropped when stored.
    DateTimeEncoded LoadMoment() const;
    void StoreMoment(DateEncoded date, TimeEncoded time);

    ShortText Print() const override;
    void Read(std::string_view text) override;
    void Read(std::u16string_view text) override;

private:
    template <class Char>
    void ReadText(std::basic_string_view<Char> text);

    DateFormatSource m_formatSource;
};

extern template class Value_Temporal<TypeCode::kDate>;
extern template class Value_Temporal<TypeCode::kTime>;
extern template class Value_Temporal<TypeCode::kDateTime>;

} // namespace xeb
