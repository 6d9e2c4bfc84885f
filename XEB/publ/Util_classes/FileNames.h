#pragma once

#include "XEB/publ/Core/String.h"

#include <string>
#include <string_view>

// Splitting file names and paths. In a path, "/" and "\" both separate folders.

namespace xeb {

/// `path` as it is stored and given to the system: with "/" for every "\".
WSHARED_API std::string StoredPath(std::string_view path);

// For a `String`, a dot that is the first character is part of the name and starts no extension.

/// What follows the last dot, or the empty string.
WSHARED_API String ExtractFileExt(String const& name);

/// What follows the first dot, or the empty string.
WSHARED_API String ExtractExtFromFileName(String const& name);

/// What precedes the first dot, or the whole name.
WSHARED_API String ExtractFileName(String const& name);
WSHARED_API String ExtractBaseFromFileName(String const& name);

WSHARED_API bool HasExtension(String const& name);

// The functions below take NUL-terminated texts. An `output` has room for the whole input.

/// The part of `path` after the last `delimiter` (0: a folder separator), or all of it. Null gives null.
WSHARED_API char16_t const* ExtractNameFromFullPath(char16_t const* path, char16_t delimiter = 0);
WSHARED_API char const* ExtractNameFromFullPath(char const* path, char delimiter = 0);

/// The part of `name` after the first dot. Without a dot, unlike the `String` form, it is the whole name.
WSHARED_API char const* ExtractExtFromFileName(char const* name);

/// Copies what precedes the first dot and returns `output`. Without a dot it writes nothing and returns null.
WSHARED_API char* ExtractBaseFromFileName(char const* name, char* output);

/// Copies the last part of `path` up to its first dot.
WSHARED_API void ExtractBaseNameFromFullPath(char const* path, char* output);

/// Copies `path` up to and including its last separator; nothing when it is null or has none.
WSHARED_API void ExtractDirectoryFromPath(char const* path, char* output);

} // namespace xeb
