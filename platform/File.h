#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace platform {

/// The numbers by which file failures are reported to callers. They are the same on every system.
enum class FileError : uint32_t {
    FileNotFound = 2,
    PathNotFound = 3,
    AccessDenied = 5,
    InvalidHandle = 6,
    WriteProtected = 19,
    GeneralFailure = 31,
    SharingViolation = 32,
    DiskFull = 112,
};

/// Classifies the code of a `std::system_error` that `File` threw.
FileError toFileError(std::error_code error);

/// An unbuffered disk file with positional reads and writes. Paths are UTF-8.
///
/// A file has at most one writer and any number of readers among all `File` objects of all
/// processes. A file with no write permission bit is read-only, also for the superuser.
/// Failures throw `std::system_error`.
class File {
public:
    enum class Access { Read, ReadWrite };
    enum class Origin { Start, Current, End };

    /// Makes an empty file, which must not exist yet, and opens it for writing.
    static File create(std::string const& path);

    /// Makes a file in `folder` that vanishes when it is closed.
    static File createTemporary(std::string const& folder, char const* prefix);

    static File open(std::string const& path, Access access);

    /// Deletes a file that is neither read-only nor open, or an empty folder.
    static void remove(std::string const& path);

    /// Whether `path` exists and could not be had for writing by the caller alone.
    static bool isUnavailable(std::string const& path);

    /// A closed file.
    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    bool isOpen() const { return m_descriptor != kClosed; }

    /// The file is closed afterwards even when this throws.
    void close();

    /// Returns the bytes read: fewer than `count` only at the end of the file.
    std::size_t read(void* buffer, uint64_t position, std::size_t count) const;

    /// Writes all the bytes or throws.
    void write(void const* buffer, uint64_t position, std::size_t count);

    uint64_t size() const;

    /// Cuts the file or extends it with zeros.
    void resize(uint64_t size);

    /// Moves the descriptor's own position, which `read` and `write` do not use, and returns it.
    uint64_t seek(int64_t distance, Origin origin);

    /// Returns when what was written is on the disk.
    void sync();

private:
    static constexpr int kClosed = -1;

    File(std::string const& path, int flags);
    void announce(Access access);
    bool hasOtherOpeners() const;
    void requireWritable() const;

    int m_descriptor = kClosed;
};

} // namespace platform
