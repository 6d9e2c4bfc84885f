#pragma once

#include "XEB/publ/Storage/I_Location.h"

namespace xeb {

/// The location of a file or folder on disk, which need not exist.
class WSHARED_API I_Disk_Location : public I_Location {
public:
    /// The text after the last separator, so empty for a folder.
    virtual String const& get_FileName() const = 0;

    /// What `put_IsDirectory` said; without that, what the disk says now.
    virtual bool get_IsDirectory() const = 0;

    /// Also adds or drops the path's final "/".
    virtual void put_IsDirectory(bool isDirectory) = 0;

    virtual bool get_Exists() const = 0;

    /// The application's folder: that of the running program, unless another was set.
    static smart_ptr<I_Disk_Location> GetAppLocation();
    static void SetAppLocation(smart_ptr<I_Disk_Location> location);

    /// The user's folder for temporary files.
    static smart_ptr<I_Disk_Location> GetTempDir();

    /// A name in that folder that this process has not handed out before. No file is made.
    static smart_ptr<I_Disk_Location> GetTempFile(char const* prefix);

private:
    static smart_ptr<I_Disk_Location> spAppLocation;
};

/// A new location with a count of 0; an undefined one for null. Narrow paths are UTF-8.
WSHARED_API I_Disk_Location* CreateRawLocation(char const* path);
WSHARED_API I_Disk_Location* CreateRawLocation(char16_t const* path);

/// Other names for `CreateRawLocation`.
WSHARED_API I_Disk_Location* CreateDiskLocation(char const* path);
WSHARED_API I_Disk_Location* CreateDiskLocation(char16_t const* path);

/// Throws `xOSFileError` with the path unless there is a file or folder at `location`.
WSHARED_API void CheckLocationExists(smart_ptr<I_Disk_Location> location);

} // namespace xeb
