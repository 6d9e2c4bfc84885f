/*
 * Describes the generic tuple class to the runtime and builds tuples for native code.
 * `tuple_validator` gives the class and its instantiations their empty initial value and the
 * factory that turns call arguments into a tuple, and decides which instantiations count as
 * immutable. Native code comes in through `make`, which collects an iterable first, or through
 * `create`, which the constructor of a typed tuple uses. None of these ways checks an item against
 * the type of its place at run time.
 */
#include "zelk/collections/Tuple.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Error.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"

namespace zelk {

using namespace internal;

namespace {

// Takes the items by value and moves them on, so a caller that passes a temporary pays for no
// second copy of the vector.
Tuple_Generic new_tuple(any_vector items)
{
    return unchecked_cast<Tuple_Generic>(make_tuple_of(std::move(items)));
}

/// The tuple of the arguments of a call, which is the argument pack itself.
Tuple_Generic arguments_as_tuple(Ellipsis<Any> const& items)
{
    // Serves as the factory and as the script's `make`. The cast is unchecked and relies on the
    // pack being a tuple object.
    return unchecked_cast<Tuple_Generic>(Any(items));
}

/// Makes tuples of whatever it is called with, and makes an instantiation immutable when each place is.
///
/// Only an instantiation takes the parent: the generic class's parents are handed to every instantiation, which must
/// not inherit immutability from it.
Result<None> tuple_validator(Class_Generic const& handle)
{
    auto& type = object_as<object_value_class>(handle);
    auto const& parameters = type.parameter_values();
    // Only an instantiation with no places gets the factory without parameters. The test for a
    // parent keeps the generic class out, which must accept any arguments even if it has no
    // parameter values.
    bool const takesNone = type.parent_generic() && parameters.empty();
    Any const factory = takesNone ? make_closure([] { return new_tuple({}); }) : make_closure(arguments_as_tuple);
    type.change_members([&](class_members& members) {
        // Even an instantiation with places starts from the empty tuple, so an initial value can
        // have fewer items than the class has places.
        members.initial_value = adopt(g_value_tuple_empty);
        members.factory = factory;
    });
    // The generic class is done once it has its members; what follows concerns instantiations.
    if (!type.parent_generic())
        return {};
    for (Any const& parameter : parameters) {
        Type const place = unchecked_cast<Type>(parameter);
        // None is let through by a test of its own. One place that passes neither test leaves the
        // class without the parent, which is still a success and not an Error.
        if (!place.conformsTo(I_Immutable::getClass()) && place != None::getType())
            return {};
    }
    // Reached when no place objected: with a Range place and a None place, for example, and also
    // with no places at all, since the loop then has nothing to refuse.
    type.add_parent_unsafe(I_Immutable::getClass());
    return {};
}

} // namespace

// Registers the class on first use. `__init__` accepts any arguments and does nothing with them,
// because the factory has already made them the items of the tuple. `__tryFrom__` is the method
// that `I_Tuple_Generic` defines, looked up here and registered again as an override.
Generic<Tuple_Generic> const& Tuple_Generic::getClass()
{
    return describe_once<Tuple_Generic>([](class_builder& type) {
        type.name("Tuple<...>")
            .extends<I_Cloneable, I_Tuple_Generic>()
            .instantiates<I_Tuple_Generic>()
            .validator(tuple_validator)
            .doc("A finite ordered list of elements.")
            .example_cpp("const Tuple<Integer> t( 1 );")
            .example_js("zelk.Tuple.make( 1, false )")
            .override_methods<I_Cloneable>(
                method(
                    I_Cloneable::$clone, +[](Tuple_Generic const& self) { return self.clone(); })
                    .doc("Creates new tuple, shares child objects.")
                    .example_cpp("const Tuple t = Tuple<Integer>( 0 ).clone();")
                    .example_js("zelk.Tuple.make( 1 ).clone()"),
                method(
                    I_Cloneable::$deepClone, +[](Tuple_Generic const& self) { return self.deepClone(); })
                    .doc("Creates a new tuple via deep copying of the source object.")
                    .example_cpp("const Tuple t = Tuple<Integer>( 0 ).deepClone();")
                    .example_js("zelk.Tuple.make( 1 ).deepClone()"))
            .override_methods<I_Tuple_Generic>(
                method(
                    I_Sequence_Generic::$at,
                    +[](I_Sequence_Generic const& self, int64_t index) { return self.at(index); })
                    .doc("Returns object from the tuple by index.")
                    .example_cpp("const int n = Tuple<Integer>( 0 ).at<0>();")
                    .example_js("zelk.Tuple.make( 1 )[ 0 ]"),
                method(
                    I_Sequence_Generic::$atOr, +[](I_Sequence_Generic const& self, int64_t index,
                                                   Any const& fallback) { return self.atOr(index, fallback); })
                    .doc("Returns object from the tuple by index or default value.")
                    .example_cpp("const auto item = Tuple<Integer>( 0 ).atOr( 1, 0 );")
                    .example_js("zelk.Tuple.make( 1 ).atOr( 1, 123 )"),
                method(Any::$__tryFrom__, I_Tuple_Generic::getClass().definedMethod(Any::$__tryFrom__).unwrap())
                    .independent())
            .methods(method(
                         Any::$__init__, [](Ellipsis<Any> const&) {}, "( values...: Any )")
                         .independent(),
                     method($make, arguments_as_tuple, "( items...: Any ) -> Tuple")
                         .independent()
                         .doc("Creates new tuple object.")
                         .example_cpp("const Tuple<Integer> t( 0 );")
                         .example_js("zelk.Tuple.make( 1, false )"))
            .override_properties<I_Tuple_Generic>(
                property(
                    I_Sequence_Generic::$$__length__, +[](I_Tuple_Generic const& self) { return self.length(); })
                    .doc("Count of items in the tuple.")
                    .example_cpp("const auto count = Tuple<Integer>( 0 ).length();")
                    .example_js("zelk.Tuple.make( 1 ).length"));
    });
}

Result<Tuple_Generic> Tuple_Generic::make(I_Iterable<Any> const& source)
{
    // An Error of the collection returns to the caller from here, before any tuple is made.
    Any const collected = ZELK_TRY(source.collect());
    Any const list = raw_list_value(collected);
    // Covers a collection that succeeded but gave a value with no list behind it; the cast below
    // needs a list object.
    if (!object_of(list))
        return Error(String("Unable to collect items from: {}.").arg(source));
    // The tuple gets its own vector of items, so adding to or removing from the list later does
    // not change its length.
    return new_tuple(object_as<object_value_list>(list).copy_items_unsafe());
}

Any Tuple_Generic::create(std::initializer_list<Any> items)
{
    // The items arrive in the order of the places. Their number and types are already fixed by the
    // signature of the typed constructor, so nothing is tested here.
    return make_tuple_of(items);
}

} // namespace zelk
