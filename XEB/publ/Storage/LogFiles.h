#pragma once

#include "XEB/publ/Storage/I_Disk_Location.h"
#include "XEB/publ/Storage/I_LogFile.h"

#include <string>

/// The places for log files. Every factory returns a log with a count of 0, also when its file
/// cannot be made, and replaces an old file of the same name.
namespace xeb {

/// In the folder "wlogs" of the working folder if there is one; else in that of the application's
/// folder, which is made.
WSHARED_API I_LogFile* CreateLogFile(String const& name, uint8_t level, bool flushEachWrite);

/// At `folder` followed directly by `name`: the caller ends `folder` with a separator.
WSHARED_API I_LogFile* CreateLogFile(String const& folder, String const& name, uint8_t level, bool flushEachWrite);

WSHARED_API I_LogFile* CreateLogFile(smart_ptr<I_Location> location, uint8_t level, bool flushEachWrite);
WSHARED_API I_LogFile* CreateLogFileInAppFolder(String const& name, uint8_t level, bool flushEachWrite);

/// In `PrepareHomeLogFolder(productFolder)`; failing that, where `CreateLogFile` puts `name`.
WSHARED_API I_LogFile* CreateZUNLogFile(char const* productFolder, String const& name, uint8_t level,
                                        bool flushEachWrite);

/// Makes `productFolder` and its "wlogs" under the user's application data and returns that path;
/// empty when the result cannot be read and written. The application data lies in APPDATA, else
/// under HOMEDRIVE and HOMEPATH, else in XDG_DATA_HOME or ~/.local/share.
WSHARED_API std::string PrepareHomeLogFolder(char const* productFolder);

/// The folder of the last log that `CreateZUNLogFile` made there.
WSHARED_API extern smart_ptr<I_Disk_Location> pgZUNLogsFolderLocation;

} // namespace xeb
