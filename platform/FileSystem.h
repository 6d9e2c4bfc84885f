#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Questions about paths, which are UTF-8. None of them reports a failure of the system.
namespace platform {

bool pathExists(char const* path);
bool isFolder(char const* path);

/// Whether nobody has the permission to write `path`.
bool isReadOnly(char const* path);

/// Whether the calling user may both read and write `path`.
bool isAccessible(char const* path);

/// 0 when `path` names no file.
uint64_t fileSize(char const* path);

/// Makes one folder, if it can; missing parents are not made.
void makeFolder(char const* path);

/// The names in a folder in the system's order, "." and ".." among them; none if it cannot be read.
std::vector<std::string> listFolder(char const* path);

/// The folder of the running program, not of this library.
std::string programFolder();

/// The user's folder for temporary files, ending in "/".
std::string temporaryFolder();

/// The user's folder for application data, made if it is missing; empty for a user with no home.
std::string userDataFolder();

/// Empty when the variable is not set.
std::string environmentValue(char const* name);

} // namespace platform
