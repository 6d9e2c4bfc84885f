#pragma once

#include "XEB/publ/Core/String.h"

// The names of the files that make up a database. The extensions are those of the `ResourceManager`, and so hold for
// the whole process.

namespace xeb {

/// Sets four of the extensions; a missing dot is added, and a null or empty text stands for the default.
WSHARED_API void SetExtensions(char const* description, char const* data, char const* blobs, char const* index);
WSHARED_API void SetExtensions(char16_t const* description, char16_t const* data, char16_t const* blobs,
                               char16_t const* index);

/// Sets all five extensions: ".wdb", ".dat", ".blb", ".ind" and ".tmp".
WSHARED_API void SetDefaultExtensions();

/// Adds each extension to `name`, less its description extension if it has that one: "db.wdb" gives "db.wdb",
/// "db.dat" and so on, while "db" gives "db", "db.dat" and so on. Null outputs are skipped.
///
/// A name that ends in ".wsp" is that of a project. Its files take the default extensions, and these stay in force.
WSHARED_API void MakeDbFileNames(String const& name, String* description, String* data, String* blobs, String* index,
                                 String* temporary);

} // namespace xeb
