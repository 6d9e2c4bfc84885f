#include "XEB/publ/Storage/File.h"

#include "XEB/publ/Core/ErrorCodes.h"
#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Threads/StEngineLock.h"

namespace xeb {
namespace {
constexpr uint16_t kAspectSlotCount = 3;
}

File::File() : AspectHost_imp(kAspectSlotCount) {}

bool File::get_Exists() const
{
    StEngineLock const lock;
    return m_location && m_location->get_Exists();
}

bool File::get_IsReadOnly() const
{
    return m_writingRefused || m_readOnlyRequested;
}

void File::put_IsReadOnly(bool readOnly)
{
    StEngineLock const lock;
    m_readOnlyRequested = readOnly;
}

uint64_t File::get_Size() const
{
    StEngineLock const lock;
    return m_length.value_or(0);
}

void File::Create()
{
    StEngineLock const lock;
    if (get_IsOpen())
        ThrowFileException(ErrorCode::kFileAlreadyOpen);
    if (get_Exists()) {
        if (get_IsOpenExternally())
            ThrowFileException(ErrorCode::kFileInUse);
        ThrowOut();
    }
    ClearDataMembers();
    DoCreate();
}

void File::Open()
{
    StEngineLock const lock;
    if (get_IsOpen())
        ThrowFileException(ErrorCode::kFileAlreadyOpen);
    DoOpen();
    SetLength(DoGetLengthOfOpened());
}

void File::Close()
{
    StEngineLock const lock;
    if (get_IsOpen())
        DoClose();
}

void File::ThrowOut()
{
    StEngineLock const lock;
    if (!get_Exists())
        return;
    if (get_IsReadOnly())
        ThrowFileException(ErrorCode::kFileReadOnly);
    if (get_IsOpen())
        ThrowFileException(ErrorCode::kFileAlreadyOpen);
    DoThrowOut();
    ClearDataMembers();
}

smart_ptr<I_Location> File::get_Location() const
{
    return m_location;
}

void File::put_Location(smart_ptr<I_Location> location)
{
    m_location = query_interface<I_Disk_Location>(location);
}

uint64_t File::get_Length() const
{
    return m_length ? *m_length : DoGetLengthOfClosed();
}

void File::put_Length(uint64_t length, bool physically)
{
    if (physically)
        DoPutLength(length);
    SetLength(length);
}

bool File::get_IsEmpty() const
{
    return get_Length() == 0;
}

uint32_t File::Read(char* buffer, uint64_t position, uint32_t count) const
{
    return DoRead(buffer, position, count);
}

uint32_t File::Write(char const* buffer, uint64_t position, uint32_t count)
{
    if (position != 0)
        EnsureLength(position, true);
    uint32_t const written = DoWrite(buffer, position, count);
    if (!IsKnownToReach(position + written))
        SetLength(position + written);
    return written;
}

void File::EnsureLength(uint64_t length, bool physically)
{
    if (!IsKnownToReach(length))
        put_Length(length, physically);
}

String const& File::get_Name() const
{
    return m_location ? m_location->get_FileName() : String::sEmpty();
}

String const& File::get_Path() const
{
    return m_location ? m_location->get_Path() : String::sEmpty();
}

void File::ClearDataMembers()
{
    m_length.reset();
    m_writingRefused = false;
    m_readOnlyRequested = false;
}

void File::ThrowFileException(uint32_t code) const
{
    ThrowFileException(code, m_location ? get_Path().c_str() : nullptr);
}

void File::ThrowFileException(uint32_t code, char16_t const* text) const
{
    throw xOSFileError(code, text);
}

} // namespace xeb
