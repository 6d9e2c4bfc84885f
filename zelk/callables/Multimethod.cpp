/*
 * Implements callables that hold several overloads. Each handle method casts to the underlying
 * object_value_multimethod and works on that object, so an overload added through one handle is
 * seen through the others. Registering the class supplies a type factory, which gives an
 * instantiation its type mask, and a validator, which gives it a factory for new instances. The
 * test of a callable's result type sits in addOverload alone; the other ways of adding functions
 * leave it out.
 */
#include "zelk/callables/Multimethod.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

namespace {

/// The `R` of `Multimethod<R>`; None for the generic class.
Option<Type> result_type_of(Class_Generic const& type)
{
    // The generic class has no parameter values, so the empty Any becomes an empty Option. The
    // cast is unchecked and relies on the first parameter value being a Type.
    auto const& arguments = object_as<object_value_class>(type).parameter_values();
    return unchecked_cast<Option<Type>>(arguments.empty() ? Any() : arguments[0]);
}

Type type_of_class(Class_Generic const& type)
{
    // With a result type, as in `Multimethod<Integer>`, the mask also tests what a multimethod
    // answers; without one the plain type of the generic class is used.
    auto const resultType = result_type_of(type);
    return resultType ? Multimethod_Generic::getTypeInstance(resultType.unwrap(), type)
                      : Multimethod_Generic::getType();
}

// Serves both clone and deepClone, so a deep clone goes no further than the object's own clone().
Multimethod_Generic cloned(Multimethod_Generic const& self)
{
    return unchecked_cast<Multimethod_Generic>(object_as<object_value_multimethod>(self).clone());
}

/// The factory of the class makes the multimethod; its `__init__` has nothing left to do.
void init(Multimethod_Generic const&, Ellipsis<I_Callable_Generic> const&) {}

Multimethod_Generic made_of(Ellipsis<I_Callable_Generic> const& funcs)
{
    return Multimethod_Generic::make(funcs);
}

} // namespace

/// Makes each instantiation constructible: called with no argument it gives an empty multimethod of its result type,
/// with one callable a multimethod of that callable, untested.
class Multimethod_Impl : public Multimethod_Generic {
public:
    // The generic class returns early and gets no factory here, since there is no result type to
    // build into one.
    static void validator(Class_Generic const& type)
    {
        auto const resultType = result_type_of(type);
        if (!resultType)
            return;
        // The closures below capture the type by value because they live on in the class's factory
        // after this function has returned.
        Type const wanted = resultType.unwrap();
        auto const empty = [wanted] { return createInstance(wanted); };
        auto const filled = [wanted](Ellipsis<I_Callable_Generic> const& funcs) {
            Multimethod_Generic const made = createInstance(wanted);
            // Elements go straight to add_function, with neither the callable test of make() nor
            // the conformance test of addOverload().
            for (Any const& func : funcs)
                object_as<object_value_multimethod>(made).add_function(func);
            return made;
        };
        // The class takes a single factory, so both closures are merged into one callable, and the
        // arguments of the construction select between them.
        Any const factory = merge_overloads({}, make_closure(empty), make_closure(filled));
        object_as<object_value_class>(type).set_factory_unsafe(factory);
    }
};

Generic<Multimethod_Generic> const& Multimethod_Generic::getClass()
{
    return describe_once<Multimethod_Generic>([](class_builder& type) {
        type.name("Multimethod<R>")
            .default_parameters<Any>()
            .finalized()
            .extends<CppCallable_Generic>()
            .instantiates<CppCallable_Generic>()
            .type_factory(type_of_class)
            .validator(Multimethod_Impl::validator)
            .doc("A dynamically dispatched function.")
            .example_cpp("const Multimethod<Integer> mm( \"test\"_string, []{ return 0; } );\nconst auto n = mm();")
            .example_js("const mm = zelk.Multimethod.make( () => 0, (o) => o )\nmm( 123 )")
            .example_py("mm = zelk.Multimethod.make( lambda : 0, lambda x : x )\nreturn mm( 123 )")
            .override_methods<CppCallable_Generic>(
                method(Any::$__init__, init, "( self: @Self, funcs...: I_Callable )").defaults(String()),
                method(I_Cloneable::$clone, cloned), method(I_Cloneable::$deepClone, cloned))
            .methods(method($addOverload, &Multimethod_Generic::addOverload, "( self, func: I_Callable<@R> ) -> Error?")
                         .doc("Adds a new overload to the multimethod.")
                         .example_cpp("const Multimethod<Integer> mm( \"test\"_string );\n"
                                      "mm.addOverload( []{ return 0; } );\n"
                                      "mm.addOverload( []( int in_n ){ return in_n; } );\n"
                                      "const auto n = mm( 123 );")
                         .example_js("const mm = zelk.Multimethod( zelk.Integer )()\nmm.addOverload( () => 0 )\n"
                                     "mm.addOverload( (o) => o )\nmm( 123 )")
                         .example_py("mm = zelk.Multimethod( zelk.Integer )()\nmm.addOverload( lambda : 0 )\n"
                                     "mm.addOverload( lambda x : x )\nreturn mm( 123 )"),
                     method($make, made_of, "( funcs...: I_Callable ) -> Multimethod")
                         .independent()
                         .doc("Factory to create a multimethod from a set of functions."))
            .properties(property($$overloads)
                            .getter(&Multimethod_Generic::overloads)
                            .doc("Returns the list of all overloads."));
    });
}

Multimethod_Generic Multimethod_Generic::make(I_Iterable_Generic const& funcs)
{
    Multimethod_Generic const made = adopt<Multimethod_Generic>(new object_value_multimethod);
    for (Any const& func : funcs) {
        // The walk stops here instead of skipping: from f, 3, g the result holds only f, and no
        // Error tells of the rest. The test also justifies the unchecked cast below.
        if (!I_Callable_Generic::cast(func))
            break;
        made.addOverloadChecked(unchecked_cast<I_Callable_Generic>(func));
    }
    return made;
}

Result<None> Multimethod_Generic::addOverload(I_Callable<Any> const& func) const
{
    // Conformance runs from the added callable to this multimethod: one answering Integer may join
    // a multimethod of Any, but not the reverse. Asking an untyped multimethod for resultType()
    // counts as a request that fixes its type, and this happens before `func` is added.
    Type const added = func.resultType();
    Type const own = resultType();
    if (!added.conformsTo(own))
        return Error(String("Return type of the function doesn't match: {} and {}.").arg(added.name(), own.name()));
    addOverloadChecked(func);
    return None();
}

// Makes no test of its own. addOverload() compares the result types before coming here, while
// make() has no declared type to compare with.
void Multimethod_Generic::addOverloadChecked(I_Callable_Generic const& func) const
{
    object_as<object_value_multimethod>(*this).add_function(func);
}

// Calling the generic callable class with the result type instantiates it, which gives the element
// type of the list.
List<I_Callable<Any>> Multimethod_Generic::overloads() const
{
    // The elements are typed as callables of this multimethod's result type.
    Type const elements(
        unchecked_cast<Result<Class_Generic>>(call_with(I_Callable_Generic::getClass(), resultType())).unwrap());
    // The list carries the narrower element type at run time, such as `I_Callable<Integer>` for a
    // `Multimethod<Integer>`, while its C++ type says `I_Callable<Any>`; hence the unchecked cast.
    return unchecked_cast<List<I_Callable<Any>>>(
        make_list_of(object_as<object_value_multimethod>(*this).functions(), elements));
}

Multimethod_Generic Multimethod_Generic::createInstance(Type const& resultType)
{
    // Passing the type to the constructor declares it from the start, unlike the object that
    // make() creates without one.
    return adopt<Multimethod_Generic>(new object_value_multimethod(resultType));
}

// Answers Any because the constructor of `Multimethod<R>` initializes its virtual base Any with
// the result.
Any Multimethod_Generic::createInstance(Type const& resultType, String const& name,
                                        std::initializer_list<I_Callable_Generic> functions)
{
    Multimethod_Generic const made = createInstance(resultType);
    auto& overloads = object_as<object_value_multimethod>(made);
    overloads.rename(name);
    for (I_Callable_Generic const& function : functions)
        overloads.add_function(function);
    return made;
}

Type Multimethod_Generic::getTypeInstance(Type const& resultType, Class_Generic const& type)
{
    // The predicate keeps its own copy of the result type, as the mask outlives this call. It
    // reads the multimethod's type at each test, so a `Multimethod<Integer>` passes a mask for Any
    // because Integer conforms to Any. A value that is no multimethod gives a null pointer and
    // fails before result_type() is reached.
    return make_class_type(type, [resultType](Any const& value) {
        auto const* found = multimethod_if(unwrap(value));
        return found && found->result_type().conformsTo(resultType);
    });
}

Type Multimethod_Generic::getTypeAny()
{
    // The predicate asks only whether the value is a multimethod and ignores its result type,
    // although the mask belongs to the class `Multimethod<Any>`.
    return make_class_type(Multimethod<Any>::getClass(), is_multimethod);
}

bool internal::is_multimethod(Any const& value)
{
    return multimethod_if(value) != nullptr;
}

} // namespace zelk
