/*
 * Creates fields of many kinds by turning the arguments of a factory into properties for
 * I_Table::CreateField. The public functions choose the type code, except CreateNumericField,
 * which is given one. CreateApproximate, CreateLimited and CreateSegmented each fix the properties
 * for a family of types, and Create fills the container and calls the table. Optional arguments
 * pass through IfGiven, which turns an empty text or a 0 into null. The table is dereferenced
 * without a test, so callers must not pass null.
 */
#include "XEB/publ/Services/FieldFactories.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Properties/NamedProperties.h"
#include "XEB/publ/Properties/PropertyContainer.h"
#include "XEB/publ/Values/TypeCodes.h"

namespace xeb {

namespace {

/// The property, or null when there is no text for it.
template <class Property>
smart_ptr<I_Property> IfGiven(String const& text)
{
    return text.isEmpty() ? nullptr : make_smart<Property>(text);
}

// Since 0 means that nothing was given, a caller cannot ask for a property that holds 0 through
// this overload.
template <class Property>
smart_ptr<I_Property> IfGiven(uint16_t number)
{
    return number == 0 ? nullptr : make_smart<Property>(number);
}

/// Null properties are left out.
smart_ptr<I_Field> Create(I_Table& table, String const& name, uint32_t type, uint16_t flags,
                          std::initializer_list<smart_ptr<I_Property>> properties)
{
    // The container is made whatever the list holds, so CreateField gets one even when no optional
    // argument was given.
    auto const container = make_smart<PropertyContainer>();
    for (smart_ptr<I_Property> const& property : properties)
        container->Add(property);
    return table.CreateField(name, type, flags, container);
}

smart_ptr<I_Field> CreateApproximate(I_Table& table, String const& name, uint32_t type, uint16_t flags,
                                     String const& method, uint16_t precision, uint16_t scale)
{
    // With a precision of 10, a scale of 0 and no method, only Prop_Precision is made and the
    // other two entries are null.
    return Create(table, name, type, flags,
                  {IfGiven<Prop_Precision>(precision), IfGiven<Prop_Scale>(scale), IfGiven<Prop_MethodSql>(method)});
}

smart_ptr<I_Field> CreateLimited(I_Table& table, String const& name, uint32_t type, uint32_t maxLength, uint16_t flags,
                                 String const& method)
{
    // The length does not pass through IfGiven, so a maxLength of 0 is still handed on as a
    // property, unlike a precision of 0.
    return Create(table, name, type, flags, {make_smart<Prop_MaxLen>(maxLength), IfGiven<Prop_MethodSql>(method)});
}

// The method has a default because the BLOB and picture factories take none. The segment size is
// handed on even when it is 0.
smart_ptr<I_Field> CreateSegmented(I_Table& table, String const& name, uint32_t type, uint32_t segmentSize,
                                   uint16_t flags, String const& method = {})
{
    return Create(table, name, type, flags,
                  {make_smart<Prop_SegmentSize>(segmentSize), IfGiven<Prop_MethodSql>(method)});
}

uint32_t EnumTypeCode(I_Type_Enumerated const* type)
{
    // A null type counts as 0 and ends in the default branch. Only the exact limits match: 255
    // gives kEnum8 and 65535 gives kEnum16, while 200 throws and is not rounded up.
    switch (type ? type->get_MaxItemValue() : 0) {
    case UINT8_MAX: return TypeCode::kEnum8;
    case UINT16_MAX: return TypeCode::kEnum16;
    default: throw xFeatureError(xFeatureError::kDefaultCode, "Not enum8 or enum16");
    }
}

} // namespace

smart_ptr<I_Field> CreateNumericField(smart_ptr<I_Table> table, String const& name, uint32_t type, uint16_t flags,
                                      String const& method)
{
    // The type code goes to the table as it is, so choosing a numeric one is up to the caller.
    return Create(*table, name, type, flags, {IfGiven<Prop_MethodSql>(method)});
}

smart_ptr<I_Field> CreateMoneyField(smart_ptr<I_Table> table, String const& name, uint16_t flags, String const& method)
{
    return CreateNumericField(std::move(table), name, TypeCode::kMoney, flags, method);
}

smart_ptr<I_Field> CreateFloatField(smart_ptr<I_Table> table, String const& name, uint16_t flags, String const& method,
                                    uint16_t precision, uint16_t scale)
{
    // Float and double fields differ only in the type code; the rules for precision and scale are
    // shared.
    return CreateApproximate(*table, name, TypeCode::kFloat, flags, method, precision, scale);
}

smart_ptr<I_Field> CreateDoubleField(smart_ptr<I_Table> table, String const& name, uint16_t flags, String const& method,
                                     uint16_t precision, uint16_t scale)
{
    return CreateApproximate(*table, name, TypeCode::kDouble, flags, method, precision, scale);
}

smart_ptr<I_Field> CreateStringField(smart_ptr<I_Table> table, String const& name, uint32_t maxLength, uint16_t flags,
                                     String const& method)
{
    return CreateLimited(*table, name, TypeCode::kString, maxLength, flags, method);
}

smart_ptr<I_Field> CreateVarCharField(smart_ptr<I_Table> table, String const& name, uint32_t maxLength, uint16_t flags,
                                      String const& method)
{
    return CreateLimited(*table, name, TypeCode::kVarChar, maxLength, flags, method);
}

smart_ptr<I_Field> CreateVarBinaryField(smart_ptr<I_Table> table, String const& name, uint32_t maxLength,
                                        uint16_t flags, String const& method)
{
    return CreateLimited(*table, name, TypeCode::kVarBinary, maxLength, flags, method);
}

smart_ptr<I_Field> CreateTextField(smart_ptr<I_Table> table, String const& name, uint32_t segmentSize, uint16_t flags,
                                   String const& method)
{
    return CreateSegmented(*table, name, TypeCode::kText, segmentSize, flags, method);
}

smart_ptr<I_Field> CreateBLOBField(smart_ptr<I_Table> table, String const& name, uint32_t segmentSize, uint16_t flags)
{
    // No method is passed, so the default empty text applies and no Prop_MethodSql is made.
    return CreateSegmented(*table, name, TypeCode::kBLOB, segmentSize, flags);
}

smart_ptr<I_Field> CreatePictureField(smart_ptr<I_Table> table, String const& name, uint32_t segmentSize,
                                      uint16_t flags)
{
    return CreateSegmented(*table, name, TypeCode::kPicture, segmentSize, flags);
}

smart_ptr<I_Field> CreateArrayField(smart_ptr<I_Table> table, String const& name, uint32_t itemType, uint32_t itemCount,
                                    uint16_t flags)
{
    // Item type and item count are both uint32_t, so the compiler would not notice a swap. Both
    // are handed on even when 0.
    return Create(*table, name, TypeCode::kArray, flags,
                  {make_smart<Prop_ArrayItemType>(itemType), make_smart<Prop_ArrayItemCount>(itemCount)});
}

smart_ptr<I_Field> CreateVariantField(smart_ptr<I_Table> table, String const& name, uint16_t flags)
{
    // This calls the table directly, as a variant field has no properties to pass and needs no
    // container.
    return table->CreateField(name, TypeCode::kVariant, flags);
}

smart_ptr<I_Field> CreateObjectPtr(smart_ptr<I_Table> table, String const& name, smart_ptr<I_Table> target,
                                   EOnDeletion onDeletion, uint16_t flags, String const& linkName)
{
    // The deletion rule is handed on in every case, the link name only when it is not empty. The
    // target pointer is this function's own copy and is not used again, so it can be moved.
    return Create(*table, name, TypeCode::kObjectPtr, flags,
                  {make_smart<Prop_Target>(std::move(target)), make_smart<Prop_OnDeletion>(onDeletion),
                   IfGiven<Prop_LinkName>(linkName)});
}

smart_ptr<I_Field> CreateEnumField(smart_ptr<I_Table> table, String const& name, smart_ptr<I_Type_Enumerated> type,
                                   uint16_t flags)
{
    // The type code is worked out before Create is entered, so an unsuitable type throws while the
    // table is still unchanged.
    return Create(*table, name, EnumTypeCode(type.get()), flags, {make_smart<Prop_EnumType>(type)});
}

} // namespace xeb
