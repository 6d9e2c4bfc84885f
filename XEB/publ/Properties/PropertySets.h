#pragma once

#include "XEB/publ/Properties/NamedProperties.h"

// Each function makes a new container with one property for each argument, in their order.

namespace xeb {

/// The options of a text export or import.
WSHARED_API smart_ptr<I_PropertyContainer> Create_Export_Properties(String fieldDelimiter, String recordDelimiter,
                                                                    bool hasColumnHeader, String encoding);
WSHARED_API smart_ptr<I_PropertyContainer> Create_Export_PropertiesA(char const* fieldDelimiter,
                                                                     char const* recordDelimiter, bool hasColumnHeader,
                                                                     char const* encoding);

/// A binary link between two tables.
WSHARED_API smart_ptr<I_PropertyContainer>
Create_Binary_Link_Properties(smart_ptr<I_Table> leftTable, smart_ptr<I_Table> rightTable, uint16_t leftType,
                              uint16_t rightType, EOnDeletion onDeletion, EStorageType storageType,
                              ELinkStorageKind storageKind);

/// A link on one key field and one pointer field, or on several of each.
WSHARED_API smart_ptr<I_PropertyContainer> Create_Link_On_Value_Properties(smart_ptr<I_Field> key,
                                                                           smart_ptr<I_Field> ptr,
                                                                           EOnDeletion onDeletion, EOnUpdate onUpdate);
WSHARED_API smart_ptr<I_PropertyContainer> Create_Link_On_Values_N_Properties(smart_ptr<ArrayOfFields> keys,
                                                                              smart_ptr<ArrayOfFields> ptrs,
                                                                              EOnDeletion onDeletion,
                                                                              EOnUpdate onUpdate);

/// A foreign key, which has the options of a link on values.
WSHARED_API smart_ptr<I_PropertyContainer> Create_ForeignKey_Properties(smart_ptr<I_Field> key, smart_ptr<I_Field> ptr,
                                                                        EOnDeletion onDeletion, EOnUpdate onUpdate);
WSHARED_API smart_ptr<I_PropertyContainer> Create_ForeignKey_Properties(smart_ptr<ArrayOfFields> keys,
                                                                        smart_ptr<ArrayOfFields> ptrs,
                                                                        EOnDeletion onDeletion, EOnUpdate onUpdate);

} // namespace xeb
