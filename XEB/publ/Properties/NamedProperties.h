/*
 * Declares a small class for each option, which a caller builds from a value of the option's own
 * type and adds to a property container. The macros turn that value into what the base property
 * stores: a boolean, a string, an int32_t or a reference to an object. A reader gets a plain
 * `I_Property` back, so it has to use the accessor of that base and cast a number to its enum or
 * unsigned type itself. The macros are undefined at the end and don't reach the including files.
 */
#pragma once

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Core/Enums.h"
#include "XEB/publ/Interfaces/I_Field.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "XEB/publ/Interfaces/I_Type_Enumerated.h"
#include "XEB/publ/Interfaces/KernelEnums.h"
#include "XEB/publ/Properties/Prop_Method.h"
#include "XEB/publ/Properties/PropertyBoolean.h"
#include "XEB/publ/Properties/PropertyIUnknown.h"
#include "XEB/publ/Properties/PropertyLong.h"
#include "XEB/publ/Properties/PropertyString.h"

// The options that the kernel reads from a property container. Each class fixes the name, so that
// every caller spells it alike; a reader finds the option with `get_Property(Prop_MaxLen::kName)`.

namespace xeb {

using ArrayOfFields = ArrayOfSmartPtrs<smart_ptr<I_Field>>;

// `Argument` is what the caller passes and `Stored` what the constructor of `Base` takes. The
// semicolon after the class comes from the line that uses the macro.
#define XEB_NAMED_PROPERTY(Class, name, Base, Argument, Stored)                                                        \
    class WSHARED_API Class : public Base {                                                                            \
    public:                                                                                                            \
        static constexpr char16_t const* kName = name;                                                                 \
        explicit Class(Argument value) : Base(kName, static_cast<Stored>(std::move(value))) {}                         \
    }

// The value must be given here, while `PropertyBoolean` itself defaults to false.
#define XEB_BOOLEAN_PROPERTY(Class, name) XEB_NAMED_PROPERTY(Class, name, PropertyBoolean, bool, bool)
#define XEB_STRING_PROPERTY(Class, name) XEB_NAMED_PROPERTY(Class, name, PropertyString, String, String)
// A scoped enum doesn't convert to int32_t by itself, hence the cast: `EOnDeletion::kCascade` is
// stored as 2. An unsigned number above 2147483647 is held as a negative one, 4294967295 as -1,
// and has its old value again once the reader casts it back to uint32_t.
#define XEB_LONG_PROPERTY(Class, name, Number) XEB_NAMED_PROPERTY(Class, name, PropertyLong, Number, int32_t)
// The type of the object is lost here: the property keeps an `I_Unknown`, from which the reader
// has to get the interface that it needs.
#define XEB_OBJECT_PROPERTY(Class, name, Object)                                                                       \
    XEB_NAMED_PROPERTY(Class, name, PropertyIUnknown, smart_ptr<Object>, smart_ptr<I_Unknown>)

/// An option that names one field or an array of them.
#define XEB_FIELDS_PROPERTY(Class, name)                                                                               \
    class WSHARED_API Class : public PropertyIUnknown {                                                                \
    public:                                                                                                            \
        static constexpr char16_t const* kName = name;                                                                 \
        explicit Class(smart_ptr<I_Field> field) : PropertyIUnknown(kName, std::move(field)) {}                        \
        explicit Class(smart_ptr<ArrayOfFields> fields) : PropertyIUnknown(kName, std::move(fields)) {}                \
    }

// Fields
XEB_LONG_PROPERTY(Prop_ArrayItemCount, u"arrayitemcount", uint32_t);
XEB_LONG_PROPERTY(Prop_ArrayItemType, u"arrayitemtype", uint32_t);
XEB_STRING_PROPERTY(Prop_Encoding, u"Encoding");
XEB_OBJECT_PROPERTY(Prop_EnumType, u"EnumType", I_Type_Enumerated);
XEB_STRING_PROPERTY(Prop_LocaleName, u"LocaleName");
// The mixed case of these names doesn't matter to a container's lookup, but a comparison of
// `kName` by other means has to ignore case too.
XEB_LONG_PROPERTY(Prop_MaxLen, u"maxlen", uint32_t);
XEB_LONG_PROPERTY(Prop_Precision, u"Precision", uint16_t);
XEB_LONG_PROPERTY(Prop_Scale, u"Scale", uint16_t);
XEB_LONG_PROPERTY(Prop_SegmentSize, u"segmentSize", uint32_t);
XEB_OBJECT_PROPERTY(Prop_Target, u"Target", I_Table);

// Indexes
XEB_LONG_PROPERTY(Prop_IndexType, u"IndexType", EIndexType);
// One name serves both a single field and an array, so the reader must find out which of the two
// the object is.
XEB_FIELDS_PROPERTY(Prop_Indexed, u"Index");
XEB_FIELDS_PROPERTY(Prop_PrimaryKey, u"PrimaryKey");
XEB_FIELDS_PROPERTY(Prop_Unique, u"Unique");

// Links
XEB_STRING_PROPERTY(Prop_LinkName, u"LINK_NAME");
XEB_LONG_PROPERTY(Prop_OnDeletion, u"OnDeletion", EOnDeletion);
XEB_LONG_PROPERTY(Prop_OnUpdate, u"OnUpdate", EOnUpdate);
XEB_OBJECT_PROPERTY(Prop_Key, u"Key", I_Field);
XEB_OBJECT_PROPERTY(Prop_Ptr, u"Ptr", I_Field);
// Here the name tells the reader what to expect: "Key" holds one field, "Keys" an array. As the
// names differ, a container can hold both.
XEB_OBJECT_PROPERTY(Prop_RDB_Keys, u"Keys", ArrayOfFields);
XEB_OBJECT_PROPERTY(Prop_RDB_Ptrs, u"Ptrs", ArrayOfFields);
XEB_OBJECT_PROPERTY(Prop_LeftTable, u"LeftTable", I_Table);
XEB_OBJECT_PROPERTY(Prop_RightTable, u"RightTable", I_Table);
XEB_LONG_PROPERTY(Prop_LeftType, u"LeftType", uint16_t);
XEB_LONG_PROPERTY(Prop_RightType, u"RightType", uint16_t);
XEB_LONG_PROPERTY(Prop_StorageType, u"StorageType", EStorageType);
XEB_LONG_PROPERTY(Prop_StorageKind, u"StorageKind", ELinkStorageKind);

// Export and import
XEB_STRING_PROPERTY(Prop_FieldDelimiter, u"FieldDelimiter");
XEB_STRING_PROPERTY(Prop_RecordDelimiter, u"RecordDelimiter");
XEB_BOOLEAN_PROPERTY(Prop_HasColumnHeader, u"HasColumnHeader");
// Has the same name as `Prop_Encoding`, so a container holds only one of the two: adding the
// second replaces the first.
XEB_STRING_PROPERTY(Prop_Encoding_Export, u"Encoding");
XEB_LONG_PROPERTY(Prop_MaxRecordsToImport, u"MaxRecordsToImport", uint32_t);

#undef XEB_FIELDS_PROPERTY
#undef XEB_OBJECT_PROPERTY
#undef XEB_LONG_PROPERTY
#undef XEB_STRING_PROPERTY
#undef XEB_BOOLEAN_PROPERTY
#undef XEB_NAMED_PROPERTY

} // namespace xeb
