/*
 * Builds the property containers that describe an export, a binary link, a link on values or a
 * foreign key. Each public function passes its arguments on, directly or through another one, to
 * ContainerOf, which pairs every value with a property class by position. The functions check
 * nothing and share no state.
 */
#include "XEB/publ/Properties/PropertySets.h"

#include "XEB/publ/Properties/PropertyContainer.h"

namespace xeb {
namespace {

/// A container of one property of each class, made from the value in the same place.
template <class... Properties, class... Values>
smart_ptr<I_PropertyContainer> ContainerOf(Values const&... values)
{
    // The comma fold below runs from left to right, so the properties are added in the order of
    // the template arguments. Both packs are expanded together, so a call with unequal numbers of
    // classes and values does not compile.
    auto const container = make_smart<PropertyContainer>();
    (container->Add(make_smart<Properties>(values)), ...);
    return container;
}

} // namespace

smart_ptr<I_PropertyContainer> Create_Export_Properties(String fieldDelimiter, String recordDelimiter,
                                                        bool hasColumnHeader, String encoding)
{
    // The classes must stand in the order of the values. Both delimiters are of type String, so
    // the compiler would not notice if the two were swapped.
    return ContainerOf<Prop_FieldDelimiter, Prop_RecordDelimiter, Prop_HasColumnHeader, Prop_Encoding_Export>(
        fieldDelimiter, recordDelimiter, hasColumnHeader, encoding);
}

smart_ptr<I_PropertyContainer> Create_Export_PropertiesA(char const* fieldDelimiter, char const* recordDelimiter,
                                                         bool hasColumnHeader, char const* encoding)
{
    // Each char const* is converted to a String on the way into the call, so both functions build
    // the same set.
    return Create_Export_Properties(fieldDelimiter, recordDelimiter, hasColumnHeader, encoding);
}

smart_ptr<I_PropertyContainer> Create_Binary_Link_Properties(smart_ptr<I_Table> leftTable,
                                                             smart_ptr<I_Table> rightTable, uint16_t leftType,
                                                             uint16_t rightType, EOnDeletion onDeletion,
                                                             EStorageType storageType, ELinkStorageKind storageKind)
{
    // Tables and types come in pairs of equal C++ types, so only their order here tells left from
    // right.
    return ContainerOf<Prop_LeftTable, Prop_RightTable, Prop_LeftType, Prop_RightType, Prop_OnDeletion,
                       Prop_StorageType, Prop_StorageKind>(leftTable, rightTable, leftType, rightType, onDeletion,
                                                           storageType, storageKind);
}

smart_ptr<I_PropertyContainer> Create_Link_On_Value_Properties(smart_ptr<I_Field> key, smart_ptr<I_Field> ptr,
                                                               EOnDeletion onDeletion, EOnUpdate onUpdate)
{
    return ContainerOf<Prop_Key, Prop_Ptr, Prop_OnDeletion, Prop_OnUpdate>(key, ptr, onDeletion, onUpdate);
}

smart_ptr<I_PropertyContainer> Create_Link_On_Values_N_Properties(smart_ptr<ArrayOfFields> keys,
                                                                  smart_ptr<ArrayOfFields> ptrs, EOnDeletion onDeletion,
                                                                  EOnUpdate onUpdate)
{
    return ContainerOf<Prop_RDB_Keys, Prop_RDB_Ptrs, Prop_OnDeletion, Prop_OnUpdate>(keys, ptrs, onDeletion, onUpdate);
}

smart_ptr<I_PropertyContainer> Create_ForeignKey_Properties(smart_ptr<I_Field> key, smart_ptr<I_Field> ptr,
                                                            EOnDeletion onDeletion, EOnUpdate onUpdate)
{
    // The container gets the same property classes as a link on one value, so it does not tell by
    // itself which of the two was meant.
    return Create_Link_On_Value_Properties(key, ptr, onDeletion, onUpdate);
}

smart_ptr<I_PropertyContainer> Create_ForeignKey_Properties(smart_ptr<ArrayOfFields> keys,
                                                            smart_ptr<ArrayOfFields> ptrs, EOnDeletion onDeletion,
                                                            EOnUpdate onUpdate)
{
    // Arrays of fields select this overload and lead to Prop_RDB_Keys and Prop_RDB_Ptrs, where
    // single fields lead to Prop_Key and Prop_Ptr.
    return Create_Link_On_Values_N_Properties(keys, ptrs, onDeletion, onUpdate);
}

} // namespace xeb
