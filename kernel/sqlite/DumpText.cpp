/*
 * Reads and writes dump files, converting between their encoding and UTF-8 with ICU. Written text
 * gathers in a buffer, is converted in pieces into a scratch file, and takes its final place in
 * Finish. Read goes the other way and returns the whole text. A Transcoder carries state from
 * piece to piece, so pieces must come in order and the last must be marked.
 */
#include "kernel/sqlite/DumpText.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/text/Converters.h"

namespace kernel::sqlite {
namespace {

constexpr size_t kPieceSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// ICU substitutes what it cannot convert unless told to stop, so both callbacks are set. Its
// functions do nothing once the status is a failure, so one check covers all three calls.
icu::LocalUConverterPointer OpenStrict(char const* encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUConverterPointer converter(ucnv_open(encoding, &status));
    ucnv_setToUCallBack(converter.getAlias(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.getAlias(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        Fail<xInvalidCharSetError>("The encoding \"" + std::string(encoding) + "\" is not known.");
    return converter;
}

} // namespace

Transcoder::Transcoder(char const* from, char const* to) : m_from(OpenStrict(from)), m_to(OpenStrict(to)) {}

std::string Transcoder::Convert(std::string_view piece, bool isLast)
{
    std::string result;
    char const* source = piece.empty() ? "" : piece.data();
    char const* const sourceEnd = source + piece.size();
    // The first status only lets the loop begin. Each pass adds room for 65,536 bytes: 100,000
    // bytes of output take a full pass and one of 34,464.
    for (UErrorCode status = U_BUFFER_OVERFLOW_ERROR; status == U_BUFFER_OVERFLOW_ERROR;) {
        size_t const done = result.size();
        result.resize(done + kPieceSize);
        // Growing the string can move it, so the target is computed anew in each pass.
        char* target = result.data() + done;
        status = U_ZERO_ERROR;
        // No reset is asked for, so a character split between two pieces is completed by the next
        // one. If the last piece ends inside a character, the conversion fails.
        ucnv_convertEx(m_to.getAlias(), m_from.getAlias(), &target, target + kPieceSize, &source, sourceEnd,
                       m_pivot.data(), &m_pivotSource, &m_pivotTarget, m_pivot.data() + m_pivot.size(), false, isLast,
                       &status);
        result.resize(static_cast<size_t>(target - result.data()));
        if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR)
            Fail<xInvalidCharSetError>("The text of the dump does not fit its encoding.");
    }
    return result;
}

// The stream opens the scratch file, not the path itself. The line end is kept as a view, so its
// text must outlive this object.
DumpText::DumpText(std::string const& path, char const* encoding, std::string_view lineEnd)
    : m_transcoder(kDefaultEncoding, encoding), m_lineEnd(lineEnd), m_scratch(path),
      m_file(m_scratch.path(), std::ios::binary)
{}

DumpText& DumpText::operator<<(std::string_view text)
{
    m_pending += text;
    if (m_pending.size() >= kPieceSize)
        WritePending(false);
    return *this;
}

void DumpText::WritePending(bool isLast)
{
    m_file << m_transcoder.Convert(m_pending, isLast);
    m_pending.clear();
    // Closing writes out what the stream still buffers, so the check comes after it; a full disk
    // may show only then.
    if (isLast)
        m_file.close();
    if (!m_file)
        Fail<xOSFileError>("The dump could not be written.");
}

void DumpText::Finish()
{
    // The file has to be complete and closed before it replaces the older one. If writing fails,
    // the replacement is not reached.
    WritePending(true);
    m_scratch.ReplaceNeighbour();
}

std::string DumpText::Read(std::string const& path, char const* encoding)
{
    if (!FileExists(path))
        throw xOSFileError(ErrorCode::kFileNotFound, path);

    Transcoder transcoder(encoding, kDefaultEncoding);
    std::ifstream file(path, std::ios::binary);
    std::string text;
    for (std::string piece(kPieceSize, '\0'); !file.eof();) {
        // The last read usually comes up short and sets the failure bit along with the end of
        // file, so failure alone is no error. A file of exactly 65,536 bytes needs a second, empty
        // read, which still passes the final mark to the transcoder.
        if (!file.read(piece.data(), std::ssize(piece)) && !file.eof())
            Fail<xOSFileError>(path + " could not be read.");
        text += transcoder.Convert({piece.data(), static_cast<size_t>(file.gcount())}, file.eof());
    }
    // Looked for after the conversion, so one test in UTF-8 serves whatever encoding the file had.
    if (text.starts_with(kByteOrderMark))
        text.erase(0, kByteOrderMark.size());
    return text;
}

} // namespace kernel::sqlite
