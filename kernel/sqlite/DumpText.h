#pragma once

#include "kernel/sqlite/Files.h"

#include <unicode/ucnv.h>

#include <array>
#include <fstream>

// The text of a dump file in its encoding. Nothing is substituted: a character that the encoding does not have, and
// bytes that are not of it, throw `xInvalidCharSetError`. So does an encoding that is not known.

namespace kernel::sqlite {

/// Converts one text, piece by piece.
class Transcoder {
public:
    Transcoder(char const* from, char const* to);
    std::string Convert(std::string_view piece, bool isLast);

private:
    static constexpr size_t kPivotSize = 1024;

    icu::LocalUConverterPointer m_from;
    icu::LocalUConverterPointer m_to;
    std::array<char16_t, kPivotSize> m_pivot{};
    char16_t* m_pivotSource = m_pivot.data();
    char16_t* m_pivotTarget = m_pivot.data();
};

/// Writes a text file, which takes the place of an older one only when it is complete.
class DumpText {
public:
    DumpText(std::string const& path, char const* encoding, std::string_view lineEnd);

    /// Takes UTF-8.
    DumpText& operator<<(std::string_view text);
    void EndLine() { *this << m_lineEnd; }
    void Finish();

    /// A whole file as UTF-8, without its byte-order mark.
    static std::string Read(std::string const& path, char const* encoding);

private:
    void WritePending(bool isLast);

    Transcoder m_transcoder;
    std::string_view m_lineEnd;
    ScratchFile m_scratch;
    std::ofstream m_file;
    std::string m_pending;
};

} // namespace kernel::sqlite
