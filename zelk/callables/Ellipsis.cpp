/*
 * Describes the pack that holds the remaining arguments of a call and answers questions about pack
 * types. A pack is stored as a tuple object with a mark, and the mark, not the content, makes it a
 * pack. Matching against an instantiated class goes by the items instead, through the predicate
 * that type_of_class installs as the type factory. The functions at the end go between an element
 * type and the Type of its pack class.
 */
#include "zelk/callables/Ellipsis.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/Tuple.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

namespace {

/// A pack never changes, so its copies are itself.
Ellipsis_Generic same_pack(Ellipsis_Generic const& self)
{
    return self;
}

// The call machinery has already gathered the variadic arguments into a pack, so `make` has only
// to hand that pack back.
Ellipsis<Any> pack_of_arguments(Ellipsis<Any> const& items)
{
    return items;
}

void ignore_arguments(Ellipsis<Any> const&) {}

/// An instantiation stands for every pack whose items are all of its element type, whatever type the pack was
/// made for: that is what the typed handle asks.
Type type_of_class(Class_Generic const& type)
{
    auto const& arguments = object_as<object_value_class>(type).parameter_values();
    // The class without parameter values puts no condition on the items, so the general pack Type
    // serves.
    if (arguments.empty())
        return Ellipsis_Generic::getType();
    Type const element = unchecked_cast<Type>(arguments[0]);
    // The element Type is captured by value because the predicate lives on in the Type after this
    // function has returned.
    return make_class_type(type, [element](Any const& value) {
        auto const pack = Ellipsis_Generic::cast(value);
        if (!pack)
            return false;
        // Each item is tested, not the type the pack was made for: a pack of 1 and 2 made for Any
        // matches the class for Integer, one of 1 and "a" does not. An empty pack matches every
        // element type.
        for (Any const& item : pack.unwrap()) {
            if (!element.matches(item))
                return false;
        }
        return true;
    });
}

} // namespace

Generic<Ellipsis_Generic> const& Ellipsis_Generic::getClass()
{
    return describe_once<Ellipsis_Generic>([](class_builder& type) {
        type.name("Ellipsis<T>")
            .finalized()
            .extends<Tuple_Generic>()
            .instantiates<Tuple_Generic>()
            .type_factory(type_of_class)
            .doc("A finite ordered list of elements.")
            .methods_delete<Tuple_Generic>("__tryFrom__")
            .override_methods<Tuple_Generic>(
                method(Any::$__init__, ignore_arguments, "( values...: Any )").independent(),
                method(I_Cloneable::$clone, same_pack)
                    .doc("Creates new tuple, shares child objects.")
                    .example_cpp("const Tuple t = Tuple<Integer>( 0 ).copy();")
                    .example_js("zelk.Tuple.make( 1 ).copy()"),
                method(I_Cloneable::$deepClone, same_pack)
                    .doc("Creates a new tuple via deep copying of the source object.")
                    .example_cpp("const Tuple t = Tuple<Integer>( 0 ).deepClone();")
                    .example_js("zelk.Tuple.make( 1 ).deepClone()"),
                method(Tuple_Generic::$make, pack_of_arguments, "( items...: Any ) -> Tuple")
                    .independent()
                    .doc("Creates new tuple object.")
                    .example_cpp("const Tuple<Integer> t( 0 );")
                    .example_js("zelk.Tuple.make( 1, false )"));
    });
}

namespace internal {
namespace {

/// The pack class that the Type consists of, or null.
object_value_class* pack_class_of(Type const& type)
{
    // A Type that does not come down to one class, such as a union, gives null here even if a pack
    // class is among its parts.
    auto const single = type.toClass();
    if (!single)
        return nullptr;
    auto& found = object_as<object_value_class>(single.unwrap());
    return found.is_or_derives_from(class_of_handle(Ellipsis_Generic::descriptor)) ? &found : nullptr;
}

} // namespace

bool is_argument_pack(Any const& value)
{
    // The kind alone is not enough, since ordinary tuples share the same object type.
    auto const* tuple = object_if<object_value_tuple>(value);
    return tuple && tuple->is_pack();
}

Type pack_type(Type const& element)
{
    return Type(class_of_handle(Ellipsis_Generic::descriptor).instantiate({element}).unwrap());
}

bool is_pack_type(Type const& type)
{
    return pack_class_of(type) != nullptr;
}

Any pack_element_type(Type const& type)
{
    auto const* pack = pack_class_of(type);
    if (!pack)
        return {};
    // The pack class without parameter values answers with its own Type. The result is thus still
    // non-empty, and an empty handle keeps meaning that the Type is no pack.
    return pack->parameter_values().empty() ? Any(type) : pack->parameter_values()[0];
}

} // namespace internal
} // namespace zelk
