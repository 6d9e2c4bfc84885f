/*
 * Gives two kinds of cursor one face: names are collected on construction, then `Step` and
 * `ReadCell` go to whichever of the two pointers was set. `Step` must have answered true before a
 * cell is read.
 */
#include "XEB/publ/Sql/ExportRows.h"

namespace xeb::internal {

namespace {

/// The value of such a field may be a number that stands for a name.
bool HoldsNames(uint32_t type)
{
    return type == TypeCode::kEnum || type == TypeCode::kEnum8 || type == TypeCode::kEnum16 ||
           type == TypeCode::kUserDefined;
}

/// Goes by the value's own type: a kernel may let SQL store any value in any field.
ExportRows::Cell CellOf(smart_ptr<I_Value const> const& value)
{
    if (!value || value->get_IsNull())
        return {};
    uint32_t const type = value->get_Type();
    // Binary values get a view of their bytes; the cell also holds the value, which keeps those
    // bytes alive.
    if (type == TypeCode::kFixedBinary || type == TypeCode::kVarBinary)
        return {type, value, std::span(value->begin(), value->get_Length())};
    return {type, value, std::nullopt};
}

} // namespace

ExportRows::ExportRows(wsql::I_Cursor* cursor) : m_table(cursor)
{
    uint16_t const fieldCount = cursor ? cursor->get_FieldCount() : 0;
    for (uint16_t column = 0; column < fieldCount; ++column) {
        // Fields count from 1 and columns from 0, so column 0 is field 1.
        m_fields.push_back(cursor->get_Field(column + 1));
        m_names.push_back(m_fields.back()->get_Name());
    }
}

ExportRows::ExportRows(wsql::I_SteppingCursor* cursor) : m_stepping(cursor)
{
    uint32_t const fieldCount = cursor ? cursor->get_FieldCount() : 0;
    for (uint32_t column = 0; column < fieldCount; ++column)
        m_names.push_back(cursor->get_FieldName(column));
}

bool ExportRows::Step()
{
    // Also covers a null cursor, which has no names, so neither pointer is used.
    if (m_names.empty())
        return false;
    if (m_stepping)
        return m_stepping->Step();
    // The first call finds the flag unset and goes to the first record, wherever the cursor stood;
    // later calls move on from there.
    return std::exchange(m_started, true) ? m_table->NextRecord() : m_table->FirstRecord();
}

ExportRows::Cell ExportRows::ReadCell(size_t column)
{
    if (m_stepping)
        return CellOf(m_stepping->get_Value(static_cast<uint32_t>(column)));

    I_Field& field = *m_fields[column];
    if (field.get_IsNull())
        return {};
    uint32_t const type = field.get_Type();
    if (IsBlobType(type))
        return {type, nullptr, m_blob.Read(field)};
    // Types that may hold names are all reported as `kEnum`, so an exporter has one case to test.
    return HoldsNames(type) ? Cell{TypeCode::kEnum, field.get_Value(), std::nullopt} : CellOf(field.get_Value());
}

} // namespace xeb::internal
