#pragma once

#include "kernel/sqlite/Cell.h"
#include "kernel/sqlite/FieldType.h"

#include <optional>

namespace kernel::sqlite {

/// The value of one field in a record buffer.
///
/// SQLite lets a column hold anything. A cell that the field's type cannot hold exactly is shown as a value of its
/// own kind, so that reading and writing back never alters it.
class FieldBuffer {
public:
    FieldBuffer(FieldType type, SharedFormat format);

    /// Follows a change of the field's type, and keeps the content.
    void Retype(FieldType const& type);

    /// Takes the content of a record; the buffer is then clean.
    void Load(Cell const& cell);
    /// Each of these makes the buffer dirty, or throws and changes nothing.
    void Put(Cell const& cell);
    void Put(xeb::I_Value const& value);
    /// Zero, or no text.
    void PutEmpty();

    xeb::I_Value& Current() const;
    Datum Content() const;
    /// The value of the field's type, for the caller to write to, now or later.
    xeb::I_Value& Lend();

    bool get_IsDirty() const;
    void put_IsDirty(bool dirty);

private:
    FieldType m_type;
    SharedFormat m_format;
    xeb::smart_ptr<xeb::I_Value> m_value;
    /// Stands in for `m_value` while that is null.
    xeb::smart_ptr<xeb::I_Value> m_misfit;
    bool m_isDirty = false;
    /// The bytes of a lent value when it was last clean, or nothing for null: its borrower tells no one of a change.
    std::optional<std::string> m_cleanImage;
    bool m_isLent = false;
};

} // namespace kernel::sqlite
