#pragma once

#include "XEB/publ/Storage/I_Disk_Location.h"

/// Making folders. A folder that cannot be made is no error: ask the result whether it exists.
namespace xeb {

/// Makes the folder `name` in `parent`, which must exist, and returns its location.
/// Null when `parent` is null or undefined.
WSHARED_API smart_ptr<I_Location> CreateFolder(smart_ptr<I_Location> parent, char16_t const* name);
WSHARED_API smart_ptr<I_Location> CreateFolder(smart_ptr<I_Location> parent, char const* name);

/// The same for a folder that may be there already; an existing one is left as it is.
WSHARED_API smart_ptr<I_Location> PrepareFolder(smart_ptr<I_Location> parent, char16_t const* name);
WSHARED_API smart_ptr<I_Location> PrepareFolder(smart_ptr<I_Location> parent, char const* name);

/// `folder` itself when it is null or exists; else a folder of its name, made in the application's.
WSHARED_API smart_ptr<I_Disk_Location> PrepareAppRelativeFolderLocation(smart_ptr<I_Disk_Location> folder);

} // namespace xeb
