/*
 * Exposes a user-defined type of a database to scripts as the class Type. Its members are bound
 * directly to I_Type, except derivedTypes, which walks the kernel's derived types by index and
 * wraps them in new Type handles. Registering or unregistering a derived type therefore shows in
 * the next read of that property, not in a list read before.
 */
#include "zelk/brindor/Type.h"

#include "XEB/publ/Interfaces/I_Database.h"
#include "zelk/brindor/Database.h"
#include "zelk/brindor/TYPE_CATEGORY.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"

namespace zelk::brindor {
namespace {

using xeb::I_Type;

/// The derived types at the time of the call; an index without one is left out.
List<Type> derived_types(Type const& self)
{
    List<Type> types;
    // One pointer is held for the whole walk, so the count and the items come from the same kernel
    // object.
    auto const type = self.getTypePtr();
    // The count is read once, before the first step. With a count of 3 and nothing at index 1, the
    // list holds the types of indexes 0 and 2, so a position in the list is not a kernel index.
    for (uint16_t index = 0, count = type->get_DerivedTypeCount(); index < count; ++index)
        if (auto derived = type->get_DerivedType(index))
            types.append(Type(std::move(derived))).unwrap();
    // A type without derived types gives an empty list, not None.
    return types;
}

} // namespace

// The name comes from I_HasName, so it is given as an override and not as a new property. Scripts
// can set name, defaultValue, isFinal and isInstantiable; the other properties have a getter only.
Class<Type> const& Type::getClass()
{
    return describe_once<Type>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_HasName, I_RuntimeOnly>()
            .methods_abstract(abstract_method(Any::$__init__))
            .methods(method("registerBaseType", &I_Type::RegisterBaseType, "self, type"),
                     method("registerDerivedType", &I_Type::RegisterDerivedType, "self, type"),
                     method("unregisterDerivedType", &I_Type::UnregisterDerivedType, "self, type"))
            .override_properties<I_HasName>(
                property(I_HasName::$$name).getter(&I_Type::get_Name).setter(&I_Type::put_Name))
            .properties(property<Type>("baseType").getter(&I_Type::get_BaseType),
                        property<TYPE_CATEGORY>("category").getter(&I_Type::get_Category),
                        property<Database>("database")
                            .getter(&I_Type::get_Database)
                            .doc("The type is registered to particular db."),
                        property<zelk::String>("defaultValue")
                            .getter(&I_Type::get_DefaultValue)
                            .setter(&I_Type::put_DefaultValue)
                            .doc("Default value."),
                        property<List<Type>>("derivedTypes").getter(derived_types),
                        property<Int32>("id").getter(&I_Type::get_ID),
                        property<Boolean>("isFinal").getter(&I_Type::get_IsFinal).setter(&I_Type::put_IsFinal),
                        property<Boolean>("isInstantiable")
                            .getter(&I_Type::get_IsInstantiable)
                            .setter(&I_Type::put_IsInstantiable),
                        property<Boolean>("isRemote")
                            .getter(&I_Type::get_IsRemote)
                            .doc("TRUE if this custom type object belongs to the remote Database."),
                        property<UInt32>("maxChars").getter(&I_Type::get_MaxChars).doc("Defined length."),
                        property<UInt32>("timestamp")
                            .getter(&I_Type::get_Timestamp)
                            .doc("Any changes to the type increase its timestamp."))
            .fields($_type);
    });
}

} // namespace zelk::brindor
