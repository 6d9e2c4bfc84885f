#pragma once

#include "platform/Export.h"

namespace xeb {
class I_Field;
}

// Each check tells whether a pointer, which it never follows, is an object that is still in use.

namespace xeb::wsql {

class I_Cursor;
class I_WProject;

/// A cursor of a registered database.
WSHARED_API bool IsValidCursorPointer(I_Cursor const* cursor);
/// A field of a table or cursor of a registered database.
WSHARED_API bool IsValidFieldPointer(I_Field const* field);
/// A registered project.
WSHARED_API bool IsValidProjectPointer(I_WProject const* project);

} // namespace xeb::wsql
