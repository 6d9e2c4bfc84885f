#pragma once

#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Interfaces/I_Field.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "XEB/publ/Values/I_Value.h"

namespace xeb {

using ArrayOfSerializables = ArrayOfSmartPtrs<smart_ptr<I_Serializable>>;

/// Appends to `target` a field like each of `source`, which stays as it is. Of the flags only the nullable one is
/// kept, and a computed field arrives as a stored one.
WSHARED_API void CopyFieldStructure(smart_ptr<I_Table> source, smart_ptr<I_Table> target);

/// Copies the first `fieldCount` current values into the record buffer of `target`, but for its identity fields.
WSHARED_API void CopyCurrentRecord(uint16_t fieldCount, smart_ptr<I_Table> source, smart_ptr<I_Table> target);

/// Copies the current value of a field of the given type. A null BLOB, picture, sound or movie arrives as an empty
/// one, and one that cannot be read leaves `target` as it was. A failure to write passes.
WSHARED_API void Clone_Current_Value(uint32_t type, smart_ptr<I_Field> source, smart_ptr<I_Field> target);

/// The values in the table's record buffer, with null for each BLOB and picture. They are not copies, and are only to
/// be read. Null without fields.
WSHARED_API smart_ptr<ArrayOfValues> GetNotBLOBValues(smart_ptr<I_Table> table);

/// The interface of each value, with null where there is none. Null without values.
WSHARED_API smart_ptr<ArrayOfSerializables> GetSerializables(smart_ptr<ArrayOfValues> values);

} // namespace xeb
