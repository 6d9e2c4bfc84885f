#include "platform/File.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Sharing is arranged by open-file-description locks on two bytes that lie beyond any data.
constexpr off_t kWriterByte = std::numeric_limits<off_t>::max() - 2; // exclusive: the one writer
constexpr off_t kOpenerByte = kWriterByte + 1;                       // shared: everyone

constexpr int kInUse = EBUSY;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kNewFileMode = kWriteBits | S_IRUSR | S_IRGRP | S_IROTH;

[[noreturn]] void fail(int error)
{
    throw std::system_error(error, std::generic_category());
}

/// Runs a system call until no signal interrupts it.
template <class Call>
auto checked(Call call)
{
    for (;;) {
        auto const result = call();
        if (result >= 0)
            return result;
        if (errno != EINTR)
            fail(errno);
    }
}

struct stat statusOf(int descriptor)
{
    struct stat status{};
    checked([&] { return fstat(descriptor, &status); });
    return status;
}

struct flock byteLock(short type, off_t byte)
{
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return lock;
}

/// A file system without locks shares its files freely.
void takeLock(int descriptor, short type, off_t byte)
{
    struct flock lock = byteLock(type, byte);
    if (fcntl(descriptor, F_OFD_SETLK, &lock) != 0 && (errno == EAGAIN || errno == EACCES))
        fail(kInUse);
}

} // namespace

FileError toFileError(std::error_code error)
{
    switch (error.value()) {
    case ENOENT: return FileError::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return FileError::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return FileError::AccessDenied;
    case EBADF: return FileError::InvalidHandle;
    case EROFS: return FileError::WriteProtected;
    case kInUse:
    case ETXTBSY:
    case EEXIST: return FileError::SharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::DiskFull;
    default: return FileError::GeneralFailure;
    }
}

// O_NONBLOCK keeps the opening of a named pipe from hanging; it means nothing to a disk file.
File::File(std::string const& path, int flags)
    : m_descriptor(checked([&] { return ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, kNewFileMode); }))
{}

File File::create(std::string const& path)
{
    File file(path, O_RDWR | O_CREAT | O_EXCL);
    file.announce(Access::ReadWrite);
    return file;
}

File File::createTemporary(std::string const& folder, char const* prefix)
{
    std::string path = folder + '/' + prefix + "XXXXXX";
    File file;
    file.m_descriptor = checked([&] { return mkostemp(path.data(), O_CLOEXEC); });
    checked([&] { return unlink(path.c_str()); });
    return file;
}

File File::open(std::string const& path, Access access)
{
    File file(path, access == Access::Read ? O_RDONLY : O_RDWR);
    if (S_ISDIR(statusOf(file.m_descriptor).st_mode))
        fail(EISDIR);
    if (access == Access::ReadWrite)
        file.requireWritable();
    file.announce(access);
    return file;
}

void File::remove(std::string const& path)
{
    struct stat status{};
    checked([&] { return stat(path.c_str(), &status); });
    if (S_ISDIR(status.st_mode)) {
        checked([&] { return rmdir(path.c_str()); });
        return;
    }

    File const file(path, O_RDONLY);
    file.requireWritable();
    if (file.hasOtherOpeners())
        fail(kInUse);
    checked([&] { return unlink(path.c_str()); });
}

bool File::isUnavailable(std::string const& path)
{
    try {
        File const file(path, O_RDWR);
        file.requireWritable();
        return file.hasOtherOpeners();
    } catch (std::system_error const& failure) {
        FileError const error = toFileError(failure.code());
        return error != FileError::FileNotFound && error != FileError::PathNotFound;
    }
}

File::File(File&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, kClosed)) {}

File& File::operator=(File&& other) noexcept
{
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

File::~File()
{
    if (isOpen())
        ::close(m_descriptor);
}

void File::close()
{
    // An interrupted close has released the descriptor all the same.
    if (::close(std::exchange(m_descriptor, kClosed)) != 0 && errno != EINTR)
        fail(errno);
}

std::size_t File::read(void* buffer, uint64_t position, std::size_t count) const
{
    auto* const bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    ssize_t step = 0;
    do {
        step = checked(
            [&] { return pread(m_descriptor, bytes + done, count - done, static_cast<off_t>(position + done)); });
        done += static_cast<std::size_t>(step);
    } while (step != 0 && done < count);
    return done;
}

void File::write(void const* buffer, uint64_t position, std::size_t count)
{
    auto const* const bytes = static_cast<char const*>(buffer);
    std::size_t done = 0;
    do {
        done += static_cast<std::size_t>(checked(
            [&] { return pwrite(m_descriptor, bytes + done, count - done, static_cast<off_t>(position + done)); }));
    } while (done < count);
}

uint64_t File::size() const
{
    return static_cast<uint64_t>(statusOf(m_descriptor).st_size);
}

void File::resize(uint64_t size)
{
    checked([&] { return ftruncate(m_descriptor, static_cast<off_t>(size)); });
}

uint64_t File::seek(int64_t distance, Origin origin)
{
    int const whence = origin == Origin::Start ? SEEK_SET : origin == Origin::Current ? SEEK_CUR : SEEK_END;
    return static_cast<uint64_t>(checked([&] { return lseek(m_descriptor, distance, whence); }));
}

void File::sync()
{
    checked([&] { return fsync(m_descriptor); });
}

void File::announce(Access access)
{
    if (access == Access::ReadWrite)
        takeLock(m_descriptor, F_WRLCK, kWriterByte);
    takeLock(m_descriptor, F_RDLCK, kOpenerByte);
}

bool File::hasOtherOpeners() const
{
    struct flock lock = byteLock(F_WRLCK, kOpenerByte);
    return fcntl(m_descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

void File::requireWritable() const
{
    if ((statusOf(m_descriptor).st_mode & kWriteBits) == 0)
        fail(EACCES);
}

} // namespace platform
