/*
 * Fills the core module with what scripts find there, nearly every entry with its doc and
 * examples. Types and constants go through `insert`, which builds a property and puts it into the
 * module it is given; functions go through `add`, which registers them under CORE_MODULE. The
 * factories in the unnamed namespace stand behind the callable entries. The JSON type reaches
 * `add_core_members` through one atomic function pointer, so `set_json_value_type` has to run
 * first for that entry to exist.
 */
#include "zelk/modules/core_module.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/classes/Property.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Computed.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/registry.h"
#include "zelk/types/Frozen.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/Void.h"
#include "zelk/types/callable_with_type.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"
#include "zelk/values/RangedInteger.h"

#include <atomic>

// The Types that the core module offers to scripts: the type factories, the type constants and the constant values.

namespace zelk::internal {
namespace {

// Null until `set_json_value_type` runs. Being constinit, it holds its null before any dynamic
// initializer starts, so a pointer stored while another translation unit starts up isn't
// overwritten later.
constinit std::atomic<Type (*)()> g_json_value_type{nullptr};

/// What a Type can be made of.
using TypePart = Union<Class_Generic, I_Callable<Boolean>, Type>;
/// The same, and literal and variable types.
using WideTypePart = Union<Class_Generic, I_Callable<Boolean>, Type, TypeValue, TypeVariable>;
/// The values of which a literal type is made.
using LiteralValue = Union<Boolean, Float, Integer, String>;

Type union_of(Ellipsis<TypePart> const& parts)
{
    return Type::unionOf(parts);
}

Type intersection_of(Ellipsis<WideTypePart> const& parts)
{
    return Type::intersection(parts);
}

/// Each parameter type is checked as it is read, so that a list of any element type serves, as scripts make them.
Result<Type> callable_with(WideTypePart const& resultType, I_Iterable<WideTypePart> const& paramTypes)
{
    // The const is on the handle, not on the list behind it, so the loop can still append.
    List<Type> const parameters;
    // A part that fails its check, or an append that fails, ends the whole call with that error,
    // so no callable type is made from half a list.
    ZELK_TRY(for_each_element(paramTypes, WideTypePart::getType(), [&](Any const& part) -> Result<None> {
        ZELK_TRY(parameters.append(type_from_any(part)));
        return {};
    }));
    // The result type and the parameters go through the same conversion, so a class serves as well
    // as a ready Type. CallableWith( String, [ Integer ] ) hands over the Type of String and a
    // list with one Type in it.
    return create_callable_with_type(type_from_any(resultType), parameters);
}

// The value is wrapped twice: 1 becomes a TypeValue around the Integer 1, and then a Type, which
// the other factories accept as a part.
Type literal_of(LiteralValue const& value)
{
    return Type(TypeValue(value));
}

// A range is a class of its own, wrapped here as a Type. The bounds go on as given, lower first,
// so ( 0, 2 ) asks for the class with the bounds 0 and 2; this function doesn't compare them.
Type ranged_integer(int64_t lower, int64_t upper)
{
    return Type(create_ranged_integer_class(lower, upper));
}

} // namespace

// A const array at namespace scope would be local to its file without extern. The adjacent
// literals join into one string, so its line breaks come from the written \n alone.
extern char const core_module_doc[] =
    "Core module of Zelk library.\n\nZelk is dynamic object/type system for C++. Core features:\n\n* OOP\n\n"
    "    Each value in Zelk is an object. It's possibly to create new dynamic classes or modify existed.\n\n"
    "* Reflection\n\n"
    "    It's possible to retreive defined properties, methods, fields, signatures, documentation etc.\n\n"
    "* Portability\n\n    Core of Zelk library depends only from standard C++ library.\n\n"
    "* Monitoring\n\n    Each object can notify about changes.\n\n"
    "* Memory and thread safety\n\n"
    "    Zelk uses reference counting and protects internal data from simultaneous access.\n\n"
    "* Featured\n\n    Contains multimethods, composite types, generics, signals, etc.\n\n"
    "* Language interoperability\n\n    Ability to use Zelk's modules in other languages and visa verse.\n\n"
    "* Serialization\n";

namespace {

// The key comes from the builder itself, so the name in the module and the name in the property
// can't differ. The result is dropped: a refused insertion isn't reported to the caller.
void insert(Module const& core, property_builder const& member)
{
    (void)insert_property(core, meta_property_untyped(member.name()), member.build());
}

// Takes no module, unlike `insert`, because the target is fixed as CORE_MODULE. For properties and
// functions to land together, the `core` given to `add_core_members` must be that same module.
void add(method_builder function)
{
    register_function(CORE_MODULE, function.independent());
}

} // namespace

// Call this before `add_core_members`, which looks at the pointer once; a later call doesn't add
// the entry. Of several earlier calls, the last one counts.
void set_json_value_type(Type (*type)())
{
    // Pairs with the acquire load in `add_core_members`: what this thread wrote before the store
    // is visible to the thread that sees the pointer.
    g_json_value_type.store(type, std::memory_order_release);
}

// Moving a statement changes the order that scripts see, so a new entry goes where it should be
// listed. Entries with `getter` hand over the address of a function, which isn't called here;
// entries with `value` hand over an object made on the spot.
void add_core_members(Module const& core)
{
    insert(core, property("Any")
                     .getter(&Any::getType)
                     .doc("Special type indicating an unconstrained type.")
                     .example_cpp("Any::getType().matches( 1 )")
                     .example_js_py("zelk.Any.matches( 1 )"));
    // The third argument is either a full signature with types and result, as here, or just the
    // parameter names, as for "CallableWith" and "Literal".
    add(method("Intersection", intersection_of, "( parts...: Class | I_Callable<Boolean> | Type ) -> Type")
            .doc("Creates intersection of class types.")
            .example_cpp("Intersection<I_Cloneable, I_Immutable>::getType();")
            .example_js_py("zelk.Intersection( zelk.I_Cloneable, zelk.I_Immutable )"));
    // The names are matched by position, so they must stay in the order of the parameters of
    // `callable_with`.
    add(method("CallableWith", callable_with, "resultType, paramTypes")
            .doc("Creates type for objects that can be invoked with a given set of argument.")
            .example_cpp("CallableWith<String(Integer)>::getType();")
            .example_js_py("zelk.CallableWith( zelk.String, [ zelk.Integer ] )"));
    // JavaScript and Python write a function differently, so the four types from Computed_Generic
    // have an example for each language, where the other entries share one text.
    insert(core, property("Cached")
                     .getter(&Computed_Generic::getCachedType)
                     .doc("Type for values that compute on first access or after invalidate(), caching the result.")
                     .example_js("zelk.print( zelk.Cached( () => Math.random() ) )")
                     .example_py("zelk.print( zelk.Cached( lambda: random.random() ) )"));
    insert(core, property("Deferred")
                     .getter(&Computed_Generic::getDeferredType)
                     .doc("Type for values that compute on first access or on destruction, whichever comes first.")
                     .example_js("zelk.print( zelk.Deferred( () => 1 ) )")
                     .example_py("zelk.print( zelk.Deferred( lambda: 1 ) )"));
    insert(core, property("Eager")
                     .getter(&Computed_Generic::getEagerType)
                     .doc("Type for values that compute on every access, without caching.")
                     .example_js("zelk.print( zelk.Eager( () => 1 ) )")
                     .example_py("zelk.print( zelk.Eager( lambda: 1 ) )"));
    insert(core, property("Frozen")
                     .getter(&Frozen::getType)
                     .doc("Type for frozen values that cannot be modified.")
                     .example_cpp("Frozen::getType().matches( \"123\" );")
                     .example_js_py("zelk.Frozen.matches( '123' )"));
    // Loaded once into a local, so that the pointer tested is the pointer used. While it is null,
    // the module simply has no "JsonValue".
    if (auto const json_value_type = g_json_value_type.load(std::memory_order_acquire))
        insert(core, property("JsonValue")
                         .getter(json_value_type)
                         .doc("Type for JSON values.")
                         .example_cpp("JsonValue::getType().matches( 1 )")
                         .example_js_py("zelk.JsonValue.matches( 1 )"));
    insert(core, property("Lazy")
                     .getter(&Computed_Generic::getLazyType)
                     .doc("Type for values that compute once on first access, caching the result forever.")
                     .example_js("zelk.print( zelk.Lazy( () => 1 ) )")
                     .example_py("print( zelk.Lazy( lambda: 1 ) )"));
    add(method("Literal", literal_of, "value")
            .doc("Creates type from a single primitive value.")
            .example_cpp("Literal<1>::getType().matches( 1 );")
            .example_js_py("zelk.Literal( 1 ).matches( 1 )"));
    // A factory, yet inserted as a property whose value is a closure over `ranged_integer`, so it
    // goes into `core` directly and not through `register_function`. Scripts call it like the
    // other factories.
    insert(core, property("RangedInteger")
                     .value(make_closure(ranged_integer))
                     .doc("Integer type with specified range.")
                     .example_cpp("RangedInteger<0, 2>::getType().matches( 1 )")
                     .example_js_py("zelk.RangedInteger( 0, 2 ).matches( 1 )"));
    add(method("Union", union_of,
               "( parts...: Class | I_Callable<Boolean> | Type | Boolean | Float | Integer | String ) -> Type")
            .doc("Creates union of class types.")
            .example_cpp("Union<I_Cloneable, I_Immutable>::getType();")
            .example_js_py("zelk.Union( zelk.I_Cloneable, zelk.I_Immutable )"));
    insert(core, property("Untyped")
                     .getter(&Untyped::getType)
                     .doc("Special type to use with untyped languages.")
                     .example_cpp("Untyped::getType()")
                     .example_js_py("zelk.Untyped"));
    insert(core, property("Void")
                     .getter(&Void::getType)
                     .doc("Special type for functions that don't return anything.")
                     .example_cpp("Union<>::getType()")
                     .example_js_py("zelk.Void"));
    insert(core, property("FALSE")
                     .value(Boolean(false))
                     .doc("Instance of 'Boolean' class with 'FALSE' value.")
                     .example_cpp("Boolean( false )")
                     .example_js_py("zelk.FALSE"));
    // This is the value. The class of it is inserted at the end under another name, "None_", so
    // that the two don't share a key.
    insert(core, property("NONE")
                     .value(None())
                     .doc("Instance of 'None' class.")
                     .example_cpp("None()")
                     .example_js_py("zelk.NONE"));
    insert(core, property("TRUE")
                     .value(Boolean(true))
                     .doc("Instance of 'Boolean' class with 'TRUE' value.")
                     .example_cpp("Boolean( true )")
                     .example_js_py("zelk.TRUE"));
    // A value apart from NONE: `display` shows one as "undefined" and the other as "none".
    insert(core, property("UNDEFINED")
                     .value(Undefined())
                     .doc("Instance of 'Undefined' class.")
                     .example_cpp("Undefined()")
                     .example_js_py("zelk.UNDEFINED"));
    (void)insert_property_value(core, meta_property_untyped("None_"), None::getClass());
    (void)insert_property_value(core, meta_property_untyped("version"), String("0.5"));
}

} // namespace zelk::internal
