#pragma once

#include "XEB/publ/Interfaces/I_Field.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "XEB/publ/Interfaces/I_Type_Enumerated.h"

// Each factory appends a field of one kind to a table, through `I_Table::CreateField`, whose failures pass.
// `flags` holds `FieldFlags`. A `method` that is not empty is the SQL expression of a computed field.

namespace xeb {

WSHARED_API smart_ptr<I_Field> CreateNumericField(smart_ptr<I_Table> table, String const& name, uint32_t type,
                                                  uint16_t flags = FieldFlags::kNone, String const& method = {});
WSHARED_API smart_ptr<I_Field> CreateMoneyField(smart_ptr<I_Table> table, String const& name,
                                                uint16_t flags = FieldFlags::kNone, String const& method = {});

/// A precision or scale of 0 leaves the choice to the kernel.
WSHARED_API smart_ptr<I_Field> CreateFloatField(smart_ptr<I_Table> table, String const& name,
                                                uint16_t flags = FieldFlags::kNone, String const& method = {},
                                                uint16_t precision = 0, uint16_t scale = 0);
WSHARED_API smart_ptr<I_Field> CreateDoubleField(smart_ptr<I_Table> table, String const& name,
                                                 uint16_t flags = FieldFlags::kNone, String const& method = {},
                                                 uint16_t precision = 0, uint16_t scale = 0);

WSHARED_API smart_ptr<I_Field> CreateStringField(smart_ptr<I_Table> table, String const& name, uint32_t maxLength,
                                                 uint16_t flags = FieldFlags::kNone, String const& method = {});
WSHARED_API smart_ptr<I_Field> CreateVarCharField(smart_ptr<I_Table> table, String const& name, uint32_t maxLength,
                                                  uint16_t flags = FieldFlags::kNone, String const& method = {});
WSHARED_API smart_ptr<I_Field> CreateVarBinaryField(smart_ptr<I_Table> table, String const& name, uint32_t maxLength,
                                                    uint16_t flags = FieldFlags::kNone, String const& method = {});

WSHARED_API smart_ptr<I_Field> CreateTextField(smart_ptr<I_Table> table, String const& name, uint32_t segmentSize,
                                               uint16_t flags = FieldFlags::kNone, String const& method = {});
WSHARED_API smart_ptr<I_Field> CreateBLOBField(smart_ptr<I_Table> table, String const& name, uint32_t segmentSize,
                                               uint16_t flags = FieldFlags::kNone);
WSHARED_API smart_ptr<I_Field> CreatePictureField(smart_ptr<I_Table> table, String const& name, uint32_t segmentSize,
                                                  uint16_t flags = FieldFlags::kNone);

WSHARED_API smart_ptr<I_Field> CreateArrayField(smart_ptr<I_Table> table, String const& name, uint32_t itemType,
                                                uint32_t itemCount, uint16_t flags = FieldFlags::kNone);
WSHARED_API smart_ptr<I_Field> CreateVariantField(smart_ptr<I_Table> table, String const& name,
                                                  uint16_t flags = FieldFlags::kNone);

/// A pointer to the records of `target`. Without a `linkName`, the kernel names the link.
WSHARED_API smart_ptr<I_Field> CreateObjectPtr(smart_ptr<I_Table> table, String const& name, smart_ptr<I_Table> target,
                                               EOnDeletion onDeletion, uint16_t flags = FieldFlags::kNone,
                                               String const& linkName = {});

/// An ENUM8 or ENUM16 field, as the type's `get_MaxItemValue` is 255 or 65535. Any other throws `xFeatureError`.
WSHARED_API smart_ptr<I_Field> CreateEnumField(smart_ptr<I_Table> table, String const& name,
                                               smart_ptr<I_Type_Enumerated> type, uint16_t flags = FieldFlags::kNone);

} // namespace xeb
