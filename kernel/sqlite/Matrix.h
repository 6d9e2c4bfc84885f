#pragma once

#include "kernel/sqlite/Cell.h"

#include <vector>

namespace kernel::sqlite {

/// Rows of cells of one width, with all their bytes in one block: the records of a cursor, the values of a statement.
/// Rows and columns count from 0.
class Matrix {
public:
    explicit Matrix(size_t width = 0) : m_width(width) {}

    size_t get_Width() const { return m_width; }
    size_t get_Height() const { return m_height; }

    /// The bytes are valid until the matrix changes.
    Cell At(size_t row, size_t column) const;
    /// `cell` must not borrow from this matrix.
    void Put(size_t row, size_t column, Cell const& cell);

    /// Appends a row of nulls and gives its number.
    size_t AddRow();
    /// Removes the rows that `isDoomed` marks, and keeps the order of the others.
    void RemoveRows(std::vector<bool> const& isDoomed);
    /// Removes every row and keeps the room.
    void Clear();

private:
    struct Slot {
        Cell::Kind kind = Cell::Kind::kNull;
        uint32_t size = 0;
        /// The number's bits, or where the bytes start.
        uint64_t payload = 0;
    };

    size_t m_width;
    size_t m_height = 0;
    std::vector<Slot> m_slots;
    std::string m_bytes;
};

} // namespace kernel::sqlite
