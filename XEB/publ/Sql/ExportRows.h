#pragma once

#include "XEB/publ/Services/BlobData.h"
#include "XEB/publ/Sql/I_Cursor.h"
#include "XEB/publ/Sql/I_SteppingCursor.h"
#include "XEB/publ/Values/I_Value.h"

#include <optional>

namespace xeb::internal {

/// Any cursor, as the exports see it: named columns, counted from 0, and rows that are walked once. A null cursor has
/// neither. The cursor must outlive this object.
class ExportRows {
public:
    struct Cell {
        uint32_t type = TypeCode::kEmpty;           ///< `kEnum` for every field whose values are names.
        smart_ptr<I_Value const> value;             ///< Null for a null cell, and for the bytes of a BLOB field.
        std::optional<std::span<char const>> bytes; ///< For binary data. Valid until the next cell is read.
    };

    explicit ExportRows(wsql::I_Cursor* cursor);
    explicit ExportRows(wsql::I_SteppingCursor* cursor);

    std::vector<String> const& get_Names() const { return m_names; }

    /// Moves to the next row, at first to the first, and tells whether there is one.
    bool Step();

    Cell ReadCell(size_t column);

private:
    wsql::I_SteppingCursor* m_stepping = nullptr;
    I_Table* m_table = nullptr;
    std::vector<String> m_names;
    std::vector<smart_ptr<I_Field>> m_fields;
    bool m_started = false;
    BlobData m_blob;
};

} // namespace xeb::internal
