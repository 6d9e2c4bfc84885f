#pragma once

#include "XEB/publ/Storage/I_Location.h"
#include "XEB/publ/Storage/I_Storage.h"

namespace xeb {

/// Bytes addressed by position, with no buffering and no file pointer.
/// One thread at a time may use a file. Failures throw `xOSFileError`.
class WSHARED_API I_File : public I_Storage {
public:
    virtual smart_ptr<I_Location> get_Location() const = 0;

    /// A location that is not on disk counts as none. An open file stays open as it is.
    virtual void put_Location(smart_ptr<I_Location> location) = 0;

    virtual uint64_t get_Length() const = 0;

    /// Cuts the file or extends it with zeros. Unless `physically`, only the reported length changes.
    virtual void put_Length(uint64_t length, bool physically = true) = 0;

    virtual bool get_IsEmpty() const = 0;

    /// Whether somebody else has the file open, or it is otherwise not to be had for writing.
    virtual bool get_IsOpenExternally() const = 0;

    /// Returns the bytes read: fewer than `count` at the end of a disk file.
    virtual uint32_t Read(char* buffer, uint64_t position, uint32_t count) const = 0;

    /// Returns the bytes written. A gap before `position` is filled with zeros.
    virtual uint32_t Write(char const* buffer, uint64_t position, uint32_t count) = 0;

    /// `put_Length`, unless the file is known to be at least that long.
    virtual void EnsureLength(uint64_t length, bool physically = true) = 0;
};

/// A new, closed object for the disk file at a path or location, with a count of 0.
WSHARED_API I_File* CreateFile(char const* path);
WSHARED_API I_File* CreateFile(char16_t const* path);
WSHARED_API I_File* CreateFile(smart_ptr<I_Location> location);

} // namespace xeb
