#include "XEB/publ/Storage/FileWin.h"

#include "XEB/publ/Core/ErrorCodes.h"
#include "platform/FileSystem.h"

#include <string>

namespace xeb {

using platform::FileError;
using Access = platform::File::Access;

I_File* CreateFile(char const* path)
{
    return CreateFile(smart_ptr<I_Location>(CreateRawLocation(path)));
}

I_File* CreateFile(char16_t const* path)
{
    return CreateFile(smart_ptr<I_Location>(CreateRawLocation(path)));
}

I_File* CreateFile(smart_ptr<I_Location> location)
{
    I_File* const file = new FileWin;
    file->put_Location(location);
    return file;
}

template <class Call>
auto FileWin::Checked(char const* where, Call call) const
{
    try {
        return call();
    } catch (std::system_error const& failure) {
        ThrowWinException(platform::toFileError(failure.code()), where, failure.code());
    }
}

FileWin::FileWin() = default;

FileWin::~FileWin()
{
    try {
        if (m_file.isOpen())
            FileWin::DoClose();
    } catch (...) {
        // There is nobody to tell, and the descriptor closes with the member in any case.
    }
}

bool FileWin::get_IsOpen() const
{
    return m_file.isOpen();
}

void FileWin::Flush()
{
    if (!m_file.isOpen() || !m_needsFlush)
        return;
    Checked("Flush", [&] { m_file.sync(); });
    m_needsFlush = false;
}

bool FileWin::get_IsOpenExternally() const
{
    return !m_file.isOpen() && platform::File::isUnavailable(SystemPath());
}

uint64_t FileWin::Seek(uint64_t distance, uint16_t method)
{
    using Origin = platform::File::Origin;
    Origin const origin = method == kFromStart ? Origin::Start : method == kFromCurrent ? Origin::Current : Origin::End;
    return Checked("Seek", [&] { return m_file.seek(static_cast<int64_t>(distance), origin); });
}

void FileWin::DoClose()
{
    SendMessageToAll(kMessageClosing, nullptr);
    Checked("DoClose", [&] { m_file.close(); });
}

void FileWin::DoCreate()
{
    m_needsFlush = true;
    try {
        m_file = platform::File::create(SystemPath());
    } catch (std::system_error const& failure) {
        // What can be missing for a new file is its folder.
        FileError const error = platform::toFileError(failure.code());
        ThrowWinException(error == FileError::FileNotFound ? FileError::PathNotFound : error, "DoCreate",
                          failure.code());
    }
}

void FileWin::DoOpen()
{
    try {
        if (platform::isReadOnly(SystemPath()))
            MarkWritingRefused();
        if (get_IsReadOnly()) {
            m_file = platform::File::open(SystemPath(), Access::Read);
        } else if (!TryOpenForWriting()) {
            m_file = platform::File::open(SystemPath(), Access::Read);
            MarkWritingRefused();
        }
    } catch (std::system_error const& failure) {
        FileError const error = platform::toFileError(failure.code());
        if (error == FileError::FileNotFound || error == FileError::PathNotFound)
            ThrowFileException(ErrorCode::kFileNotFound);
        ThrowWinException(error, "DoOpen", failure.code());
    }
}

void FileWin::DoPutLength(uint64_t length)
{
    BeginWriting();
    Checked("DoPutLength", [&] { m_file.resize(length); });
}

uint64_t FileWin::DoGetLengthOfClosed() const
{
    return platform::fileSize(SystemPath());
}

uint64_t FileWin::DoGetLengthOfOpened() const
{
    return Checked("DoGetLengthOfOpened", [&] { return m_file.size(); });
}

void FileWin::DoThrowOut()
{
    Checked("DoThrowOut", [&] { platform::File::remove(SystemPath()); });
}

uint32_t FileWin::DoRead(char* buffer, uint64_t position, uint32_t count) const
{
    return static_cast<uint32_t>(Checked("DoRead", [&] { return m_file.read(buffer, position, count); }));
}

uint32_t FileWin::DoWrite(char const* buffer, uint64_t position, uint32_t count)
{
    BeginWriting();
    Checked("DoWrite", [&] { m_file.write(buffer, position, count); });
    return count;
}

void FileWin::ThrowWinException(FileError code, char const* where, std::error_code cause) const
{
    String text = "Windows error: Source: '";
    text += where;
    text += "' File: '";
    text += get_Path();
    text += "' - ";
    text += cause ? cause.message().c_str() : "Unknown system error.";
    ThrowFileException(static_cast<uint32_t>(code), text.c_str());
}

char const* FileWin::SystemPath() const
{
    String const& path = get_Path();
    return path.isEmpty() ? "" : path.getBufferUtf8();
}

/// False when the file is there but may only be read.
bool FileWin::TryOpenForWriting()
{
    try {
        m_file = platform::File::open(SystemPath(), Access::ReadWrite);
        return true;
    } catch (std::system_error const& failure) {
        FileError const error = platform::toFileError(failure.code());
        if (error == FileError::AccessDenied || error == FileError::WriteProtected ||
            error == FileError::SharingViolation)
            return false;
        throw;
    }
}

void FileWin::BeginWriting()
{
    if (get_IsReadOnly())
        ThrowFileException(ErrorCode::kFileReadOnly);
    m_needsFlush = true;
}

} // namespace xeb
