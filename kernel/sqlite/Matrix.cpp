/*
 * Stores cells row by row as slots of fixed size, with numbers inside the slot and text or blobs
 * as offsets into one shared byte string. Put only appends to that string, so replaced or removed
 * cells leave their bytes there until Clear.
 */
#include "kernel/sqlite/Matrix.h"

#include <algorithm>
#include <bit>

namespace kernel::sqlite {

Cell Matrix::At(size_t row, size_t column) const
{
    Slot const& slot = m_slots[row * m_width + column];
    switch (slot.kind) {
    case Cell::Kind::kInteger: return slot.payload;
    case Cell::Kind::kReal: return std::bit_cast<double>(slot.payload);
    case Cell::Kind::kText: return std::string_view(m_bytes.data() + slot.payload, slot.size);
    case Cell::Kind::kBlob: return Cell::Blob({m_bytes.data() + slot.payload, slot.size});
    default: return {};
    }
}

void Matrix::Put(size_t row, size_t column, Cell const& cell)
{
    // The payload starts as the offset of the bytes to be appended; numbers overwrite it. After
    // "ab", a text "cde" gets offset 2 and size 3.
    Slot slot{cell.kind, static_cast<uint32_t>(cell.bytes.size()), m_bytes.size()};
    if (cell.kind == Cell::Kind::kInteger)
        slot.payload = static_cast<uint64_t>(cell.integer);
    else if (cell.kind == Cell::Kind::kReal)
        slot.payload = std::bit_cast<uint64_t>(cell.real);
    else
        m_bytes += cell.bytes;
    m_slots[row * m_width + column] = slot;
}

size_t Matrix::AddRow()
{
    m_slots.resize(m_slots.size() + m_width);
    return m_height++;
}

void Matrix::RemoveRows(std::vector<bool> const& isDoomed)
{
    size_t kept = 0;
    for (size_t row = 0; row < m_height; ++row) {
        if (isDoomed[row])
            continue;
        // Rows only move towards the front, so no unread row is overwritten. With row 1 of 4
        // doomed, row 2 goes to 1 and row 3 to 2.
        if (kept != row)
            std::copy_n(m_slots.data() + row * m_width, m_width, m_slots.data() + kept * m_width);
        ++kept;
    }
    m_height = kept;
    m_slots.resize(kept * m_width);
}

void Matrix::Clear()
{
    m_height = 0;
    m_slots.clear();
    m_bytes.clear();
}

} // namespace kernel::sqlite
