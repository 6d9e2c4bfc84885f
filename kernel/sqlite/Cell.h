#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace kernel::sqlite {

/// One datum as SQLite stores it. The bytes of a text (UTF-8) or blob are borrowed.
struct Cell {
    enum class Kind : uint8_t { kNull, kInteger, kReal, kText, kBlob };

    Cell() = default;
    template <std::integral Integer>
    Cell(Integer number) : kind(Kind::kInteger), integer(static_cast<int64_t>(number))
    {}
    Cell(double number) : kind(Kind::kReal), real(number) {}
    Cell(std::string_view text) : kind(Kind::kText), bytes(text) {}
    Cell(std::string const& text) : Cell(std::string_view(text)) {}
    Cell(char const* text) : Cell(std::string_view(text)) {}

    static Cell Blob(std::string_view bytes)
    {
        Cell cell(bytes);
        cell.kind = Kind::kBlob;
        return cell;
    }

    bool IsNull() const { return kind == Kind::kNull; }
    bool operator==(Cell const&) const = default;

    Kind kind = Kind::kNull;
    int64_t integer = 0;
    double real = 0;
    std::string_view bytes;
};

/// A cell that owns its bytes.
class Datum {
public:
    Datum() = default;
    explicit Datum(Cell const& cell) { Set(cell); }

    /// Reuses the room for bytes.
    void Set(Cell const& cell)
    {
        // A number has no bytes, and clearing the room costs less than assigning it nothing.
        if (cell.bytes.empty())
            m_bytes.clear();
        else
            m_bytes = cell.bytes;
        m_cell = cell;
        m_cell.bytes = {};
    }

    /// Valid until the datum changes or moves.
    Cell get() const
    {
        Cell cell = m_cell;
        cell.bytes = m_bytes;
        return cell;
    }

private:
    Cell m_cell;
    std::string m_bytes;
};

} // namespace kernel::sqlite
