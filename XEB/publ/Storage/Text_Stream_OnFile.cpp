/*
 * Puts the UTF-16 signature at the start of a file, then hides its length from callers who ask for
 * the size or seek from the start. The constructor stores that length and both overrides read it,
 * while the free functions prepare a file and wrap it in the stream.
 */
#include "XEB/publ/Storage/Text_Stream_OnFile.h"

#include "XEB/publ/Util_classes/UnicodeSignatures.h"

namespace xeb {

Text_Stream_OnFile::Text_Stream_OnFile(smart_ptr<I_File> file) : File_Stream_T(std::move(file))
{
    void const* const signature = Get_FileSignature_UTF_16(&m_signatureLength);
    File_Stream_T::DoPut(signature, m_signatureLength);
    File_Stream_T::Flush();
}

uint64_t Text_Stream_OnFile::get_ByteSize() const
{
    uint64_t const length = File_Stream_T::get_ByteSize();
    // With a 2-byte signature, 10 bytes in the file give 8. A file of 1 byte gives 1, since the
    // unsigned subtraction would wrap round.
    return length < m_signatureLength ? length : length - m_signatureLength;
}

uint64_t Text_Stream_OnFile::Seek(uint64_t offset, ESeekMode mode)
{
    // Offset 0 from the start becomes 2 after a 2-byte signature; other modes count from elsewhere
    // and need no shift.
    return File_Stream_T::Seek(mode == ESeekMode::kFromStart ? offset + m_signatureLength : offset, mode);
}

smart_ptr<I_File> CreateTextFile(smart_ptr<I_Location> location)
{
    smart_ptr<I_File> file = CreateFile(std::move(location));
    file->Create();
    return file;
}

smart_ptr<I_File> CreateOrOpenTextFile(smart_ptr<I_Location> location)
{
    smart_ptr<I_File> file = CreateFile(std::move(location));
    if (file->get_Exists())
        file->Open();
    else
        file->Create();
    return file;
}

I_IStream* CreateTextStream(smart_ptr<I_Location> location)
{
    return CreateTextStreamOnFile(CreateTextFile(std::move(location)));
}

I_IStream* CreateTextStreamOnFile(smart_ptr<I_File> file)
{
    return new Text_Stream_OnFile(std::move(file));
}

} // namespace xeb
