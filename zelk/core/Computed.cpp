/*
 * Puts a handle, a script class and a family of Types on top of `object_value_computed`, the
 * object that holds the function, its arguments and the outcome. The member functions forward to
 * that object. Each Type made here carries a predicate with an optional policy and an optional
 * result type, and that predicate also decides which other Types conform to it. Scripts get values
 * from the factory of an instantiation, from the prototype of a policy's Type or from `make`.
 * Mapping calls the function at once when nothing has to be waited for and otherwise wraps the
 * call in a new LAZY value.
 */
#include "zelk/core/Computed.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/core/object_value_computed_type_predicate.h"
#include "zelk/core/object_value_propagated_lazy.h"
#include "zelk/definitions/enum_builder.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_computed.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/type_masks.h"

#include <optional>

namespace zelk {

using namespace internal;

namespace internal {

/// A new value of policy `P` over `function`, without arguments: the prototype of the Type of that policy.
template <Computed_Generic::Policy P>
Computed_Generic computed_creator(I_Callable_Generic const& function)
{
    // The policy is a template argument, so each policy has a plain function of one parameter that
    // can be wrapped as a prototype; the argument list takes its empty default.
    return Computed_Generic::createInstance(P, function);
}

} // namespace internal

namespace {

using Policy = Computed_Generic::Policy;

object_value_computed& computed(Computed_Generic const& value)
{
    return object_as<object_value_computed>(value);
}

// The names follow the order of `Computed_Generic::Policy`, whose numbers run from 0 for CACHED to
// 3 for LAZY. The `policy` property hands scripts that number, so a change to one list needs the
// same change in the other.
Class<I_Enum> const& policy_class()
{
    static constinit once<Class<I_Enum>> described;
    return described.get("Policy", [] {
        return enum_builder("Policy", "CACHED, DEFERRED, EAGER, LAZY")
            .doc("Controls when and how often the underlying function is invoked.")
            .unwrap();
    });
}

/// A LAZY value over `function` and what `arguments` holds, which it leaves empty.
Computed_Generic lazy_over(I_Callable_Generic const& function, Ellipsis<Any> const& arguments)
{
    // The tuple is emptied although it comes in by const reference, so a caller must have no
    // further use for its arguments. The factory closure and the script's `make` both end here.
    return unchecked_cast<Computed_Generic>(
        make_computed(Policy::LAZY, function, object_as<object_value_tuple>(arguments).take_items_unsafe()));
}

// Does nothing: it lends `__init__` a signature and a doc text, while the values of an
// instantiation come from the factory that `install_factory` puts in.
void init_stub(I_Callable_Generic const&, Ellipsis<Any> const&) {}

/// The script's `evaluateAsync`: a callback left out, or None, evaluates without one; anything else converts as an
/// `I_Callable<None>` argument does, and one that does not names that Type.
void evaluate_async_with(Computed_Generic const& self, Any const& callback)
{
    if (is_none(callback))
        return self.evaluateAsync(None());
    Any converted;
    // On failure `converted` holds the Error in place of the callable, so the same variable is
    // read in both outcomes.
    if (!convert_argument(I_Callable<None>::descriptor, callback, converted))
        throw unchecked_cast<Error>(converted);
    self.evaluateAsync(unchecked_cast<I_Callable<None>>(converted));
}

/// The factory of `Computed<T>`: a LAZY value over a function whose result is a `T`.
Any factory_of(Type const& resultType)
{
    // The closure holds its own copy of `resultType`, as it outlives this call. Only the declared
    // result type is checked: for `Computed<Integer>`, a function whose result type does not
    // conform to Integer gives the Error straight away, without being run. The Error is returned,
    // not thrown.
    Any factory = make_closure([resultType](I_Callable_Generic const& function, Ellipsis<Any> const& arguments) -> Any {
        if (!function.resultType().conformsTo(resultType))
            return Error("Type mismatch!");
        return lazy_over(function, arguments);
    });
    // A lambda's parameter names cannot be read at run time, so they are supplied here.
    object_as<object_value_callable>(factory).set_signature(String("func, args"));
    return factory;
}

/// An instantiation makes its values through a factory that checks the function's result type.
void install_factory(Class_Generic const& type)
{
    auto& described = object_as<object_value_class>(type);
    auto const& arguments = described.parameter_values();
    // The class without a result type has nothing to check against and keeps the factory it has.
    if (arguments.empty())
        return;
    Any factory = factory_of(unchecked_cast<Type>(arguments[0]));
    // The swap leaves the previous factory in the local variable, so this reference to it is
    // dropped after `change_members` has returned, not in the middle of the change.
    described.change_members([&](class_members& members) { std::swap(members.factory, factory); });
}

/// Whether the computed values of a Type are all values of the Type whose predicate is given.
bool computed_type_conforms(Any const& predicate, Type const& source)
{
    // The cast is unchecked, so `predicate` must be an object that `computed_type` made.
    auto const& own = static_cast<object_value_computed_type_predicate const&>(*object_of(predicate));
    auto const* other = object_value_computed_type_predicate::of(source);
    // A Type that has no such predicate does not conform. The direction matters: `own` belongs to
    // the Type being conformed to and has to admit the predicate of `source`, not the other way
    // round.
    return other && own.admits(*other);
}

/// The Type of the computed values of `type`, of one policy or of any, and of one result type or of any. Every Type of
/// computed values is made here.
Type computed_type(Class_Generic const& type, std::optional<Policy> policy, std::optional<Type> resultType)
{
    // A missing result type is stored as an empty Any. CACHED without a result type describes the
    // cached values of whatever result; no policy with Integer describes the Integer values of
    // whatever policy.
    Any const predicate =
        adopt(new object_value_computed_type_predicate(policy, resultType ? Any(*resultType) : Any()));
    Type mask = make_mask(predicate, {type});
    // The closure captures the predicate that the mask was made with, so the policy and result
    // type asked for above also govern conformance between Types. It is set before the mask is
    // handed out.
    set_slot_value(mask, Type::$_conformed_by.index,
                   make_closure([predicate](Type const& source) { return computed_type_conforms(predicate, source); }));
    return mask;
}

/// An instantiation stands for the computed values of its result type.
Type type_of_class(Class_Generic const& type)
{
    auto const& arguments = object_as<object_value_class>(type).parameter_values();
    // The open class stands for all computed values and so shares the general Type.
    // `Computed<Integer>` gets a Type of its own with Integer as the result type and the policy
    // left open.
    if (arguments.empty())
        return Computed_Generic::getType();
    return computed_type(type, std::nullopt, unchecked_cast<Type>(arguments[0]));
}

/// The instantiation of the Computed class with `resultType`.
Class_Generic instantiation_of(Type const& resultType)
{
    // The single parameter value given here is the one that `install_factory` and `type_of_class`
    // read back as `parameter_values()[0]`.
    return object_as<object_value_class>(Computed_Generic::getClass()).instantiate({resultType}).unwrap();
}

/// The Type of the values of `policy`, whose prototype makes one from a function.
template <Policy P>
Type policy_type()
{
    // Makes a new Type at every call, which is why the four getters below each keep theirs in a
    // `once`.
    Type type = computed_type(Computed_Generic::getClass(), P, std::nullopt);
    Any creator = make_closure(computed_creator<P>);
    object_as<object_value_callable>(creator).set_signature(String("func"));
    // The prototype is what runs when the Type is called. It accepts just `func`, so a value made
    // this way has no arguments, unlike one from `make`.
    object_of(type)->set_prototype(std::move(creator));
    return type;
}

/// Whether `value` is a computed value, itself or at the end of a chain of weak references.
bool is_computed_behind_references(Any const& value)
{
    // The strong copy keeps each link alive until its target has been fetched.
    Any reached = value;
    // A chain of references cannot loop: each holds its target only weakly, and a reference is made after its target.
    while (auto const* reference = object_if<object_value_weak_ref>(reached))
        reached = reference->resolve();
    // An evaluated computed value counts here as well, whereas `is_computed` answers false for it.
    return is_kind(reached, ObjectType::COMPUTED);
}

} // namespace

// The Type is made on the first call, because it is built on the described Computed class. The
// three getters below work the same way, each with its own policy.
Type const& Computed_Generic::getCachedType()
{
    static constinit once<Type> type;
    return type.get("Cached", [] { return policy_type<Policy::CACHED>(); });
}

Type const& Computed_Generic::getDeferredType()
{
    static constinit once<Type> type;
    return type.get("Deferred", [] { return policy_type<Policy::DEFERRED>(); });
}

Type const& Computed_Generic::getEagerType()
{
    static constinit once<Type> type;
    return type.get("Eager", [] { return policy_type<Policy::EAGER>(); });
}

Type const& Computed_Generic::getLazyType()
{
    static constinit once<Type> type;
    return type.get("Lazy", [] { return policy_type<Policy::LAZY>(); });
}

// The caller supplies the class here; the four functions below look up the instantiation from the
// result type themselves.
Type Computed_Generic::getTypeInstance(Type const& resultType, Class_Generic const& type)
{
    return computed_type(type, std::nullopt, resultType);
}

// The result type goes in twice, as the parameter of the class and in the predicate. For Integer
// that is the class `Computed<Integer>` with a predicate of CACHED and Integer. Nothing is stored,
// so each call makes another Type.
Type Computed_Generic::getCachedTypeInstance(Type const& resultType)
{
    return computed_type(instantiation_of(resultType), Policy::CACHED, resultType);
}

Type Computed_Generic::getDeferredTypeInstance(Type const& resultType)
{
    return computed_type(instantiation_of(resultType), Policy::DEFERRED, resultType);
}

Type Computed_Generic::getEagerTypeInstance(Type const& resultType)
{
    return computed_type(instantiation_of(resultType), Policy::EAGER, resultType);
}

Type Computed_Generic::getLazyTypeInstance(Type const& resultType)
{
    return computed_type(instantiation_of(resultType), Policy::LAZY, resultType);
}

bool is_computed(Any const& value)
{
    // An empty handle answers false before a cast is tried.
    if (!object_of(value))
        return false;
    auto const candidate = Computed_Generic::cast(value);
    // This is a snapshot: a worker started by `evaluateAsync` may finish the value just after it
    // was found unevaluated.
    return candidate && !candidate.unwrap().isEvaluated();
}

// Describes the script class and ties in the helpers above. The validator and the type factory set
// an instantiation apart from the open class: one installs the checking factory, the other
// supplies the Type limited to the result type.
Generic<Computed_Generic> const& Computed_Generic::getClass()
{
    // The shortest example for each language. Longer ones put it in place of `{}` and add a line,
    // so the first script example below becomes this line followed by `l + 1`.
    constexpr char const* LAZY_CPP = "const Lazy l( []{ return 123; } );";
    constexpr char const* LAZY_JS = "const l = zelk.Lazy( () => 123 )";
    constexpr char const* LAZY_PY = "l = zelk.Lazy( lambda : 123 )";
    return describe_once<Computed_Generic>([&](class_builder& type) {
        type.name("Computed<R>")
            .extends<I_RuntimeOnly>()
            .finalized()
            .validator(install_factory)
            .type_factory(type_of_class)
            .doc("Class to create lazy evaluated values.")
            .add_entry(DefClassEntries::enums, {policy_class()})
            .example_cpp(LAZY_CPP)
            .example_js(String("{}\nl + 1").arg(LAZY_JS).toStdString())
            .example_py(String("{}\nreturn l + 1").arg(LAZY_PY).toStdString())
            .methods(
                method(Any::$__init__, init_stub, "( func: I_Callable<@R>, args...: Any )")
                    .independent()
                    .doc("Constructs new lazy value from a function and optional arguments."),
                method($evaluate, [](Computed_Generic const& self) -> Any { return self.evaluate(); })
                    .doc("Returns result but don't unwrap all nested proxies.")
                    .example_cpp(String("{}\nl.evaluate();").arg(LAZY_CPP).toStdString())
                    .example_js(String("{}\nl.evaluate()").arg(LAZY_JS).toStdString())
                    .example_py(String("{}\nreturn l.evaluate()").arg(LAZY_PY).toStdString()),
                method($evaluateAsync, evaluate_async_with, "( self, callback: I_Callable<None> )")
                    .defaults(None())
                    .doc("Evaluates the lazy value in a separate thread.")
                    .example_cpp(String("{}\nl.evaluateAsync();").arg(LAZY_CPP).toStdString())
                    .example_js(String("{}\nl.evaluateAsync( (n) => zelk.print( n ) )").arg(LAZY_JS).toStdString())
                    .example_py(String("{}\nl.evaluateAsync( lambda n : zelk.print( n ) )").arg(LAZY_PY).toStdString()),
                method($invalidate, &Computed_Generic::invalidate)
                    .doc("Invalidates the lazy value, so it will be re-evaluated on next access.")
                    .example_cpp(String("{}\nl.invalidate();").arg(LAZY_CPP).toStdString())
                    .example_js(String("{}\nl.invalidate()").arg(LAZY_JS).toStdString())
                    .example_py(String("{}\nl.invalidate()").arg(LAZY_PY).toStdString()),
                method($make, lazy_over, "( func: I_Callable, args...: Any ) -> Lazy")
                    .independent()
                    .doc("Creates new lazy value.")
                    .example_cpp(LAZY_CPP)
                    .example_js(LAZY_JS)
                    .example_py("zelk.Lazy( lambda : 123 )"),
                method(
                    $map,
                    [](Computed_Generic const& self, I_Callable<Any> const& function) -> Any {
                        // `mapImpl` is protected, but a lambda inside this member function may
                        // call it.
                        return self.mapImpl(function);
                    },
                    "self, func")
                    .doc("Creates lazy value mapper.")
                    .example_cpp(String("{}\nconst auto m = l.map( []( int in_value ) { return "
                                        "String::fromInteger( in_value ); } );")
                                     .arg(LAZY_CPP)
                                     .toStdString())
                    .example_js(String("{}\nm = l.map( (o) => -o )").arg(LAZY_JS).toStdString())
                    .example_py(String("{}\nreturn l.map( lambda x : -x )").arg(LAZY_PY).toStdString()),
                method($waitFor, &Computed_Generic::waitFor, "self, ms")
                    .doc("Waits for the result to become available. Blocks until specified timeout_duration has "
                         "elapsed or the result becomes available, whichever comes first."))
            .properties(
                property($$evaluated, &Computed_Generic::isEvaluated)
                    .doc("TRUE if lazy value was evaluated already.")
                    .example_cpp(String("{}\nl.isEvaluated();").arg(LAZY_CPP).toStdString())
                    .example_js(String("{}\nl.evaluated").arg(LAZY_JS).toStdString())
                    .example_py(String("{}\nl.evaluated").arg(LAZY_PY).toStdString()),
                property($$policy, [](Computed_Generic const& self) { return static_cast<uint32_t>(self.policy()); })
                    .doc("Controls when and how often the underlying function is invoked."),
                property($$requested, &Computed_Generic::isRequested)
                    .doc("TRUE if the lazy value has been requested ('value' method was called).")
                    .example_cpp(String("{}\nl.isRequested();").arg(LAZY_CPP).toStdString())
                    .example_js(String("{}\nl.requested").arg(LAZY_JS).toStdString())
                    .example_py(String("{}\nl.requested").arg(LAZY_PY).toStdString()),
                property($$sourceArguments, &Computed_Generic::sourceArguments)
                    .doc("Source arguments for non-evaluated lazy value."),
                property($$sourceFunction, &Computed_Generic::sourceFunction)
                    .doc("Source function for non-evaluated lazy value."));
    });
}

Computed_Generic Computed_Generic::createInstance(Type const& resultType, I_Callable_Generic const& function)
{
    return adopt<Computed_Generic>(new object_value_computed(resultType, function));
}

Computed_Generic Computed_Generic::createInstance(Any value)
{
    // The tag picks the constructor for a finished outcome. A callable passed as `value` is
    // therefore the outcome itself and is not invoked.
    return adopt<Computed_Generic>(new object_value_computed(std::in_place, std::move(value)));
}

Computed_Generic Computed_Generic::createInstance(Policy policy, I_Callable_Generic const& function,
                                                  std::initializer_list<Any> arguments)
{
    return adopt<Computed_Generic>(new object_value_computed(policy, function, arguments));
}

Result<Any> Computed_Generic::evaluate() const
{
    // The outcome is already either a value or an Error in one Any, so it is viewed as a Result
    // without conversion.
    return unchecked_cast<Result<Any>>(computed(*this).evaluate());
}

void Computed_Generic::evaluateAsync(Option<I_Callable<None>> const& callback) const
{
    computed(*this).evaluate_async(callback);
}

void Computed_Generic::invalidate() const
{
    computed(*this).invalidate();
}

bool Computed_Generic::isEvaluated() const
{
    return computed(*this).evaluated();
}

bool Computed_Generic::isRequested() const
{
    return computed(*this).requested();
}

Computed_Generic::Policy Computed_Generic::policy() const
{
    return computed(*this).policy();
}

Option<I_Callable_Generic> Computed_Generic::sourceFunction() const
{
    // Once the function has been dropped the cast finds no callable, and the answer is None.
    return I_Callable_Generic::cast(computed(*this).source_func());
}

Option<List<Any>> Computed_Generic::sourceArguments() const
{
    auto const& object = computed(*this);
    // The function decides whether there is a source at all. A kept function without arguments
    // gives an empty list, and a dropped one gives None.
    if (!sourceFunction())
        return None();
    // The list is a new one, so a caller that appends to it does not change the arguments of the
    // computed value.
    List<Any> arguments;
    for (Any const& argument : object.source_args())
        arguments.append(argument).unwrap();
    return arguments;
}

bool Computed_Generic::waitFor(int milliseconds) const
{
    return computed(*this).wait_for(milliseconds);
}

Result<Any> Computed_Generic::mapImpl(I_Callable<Any> const& function) const
{
    // This value itself becomes the argument, so the new LAZY value holds on to it and nothing
    // runs yet. Take a function returning 123 mapped with a negation: before evaluation the answer
    // is a LAZY value, afterwards the negation runs here and the answer is -123.
    if (!isEvaluated())
        return unchecked_cast<Result<Any>>(make_computed(Policy::LAZY, function, {*this}));
    return unchecked_cast<Result<Any>>(call_with(function, computed(*this).evaluate()));
}

Any Computed_Generic::multiMapImpl(I_Callable<Any> function, std::initializer_list<Any> values)
{
    List<Any> arguments;
    arguments.reserve(static_cast<int64_t>(values.size()));
    bool deferred = false;
    // The values are collected just as they were passed, weak references included. One computed
    // value is enough to defer the whole call: 2 and 3 call the function now, while 2 and a Lazy
    // give a LAZY value. After the first hit the remaining reference chains are not followed, but
    // their values are still appended.
    for (Any const& value : values) {
        deferred = deferred || is_computed_behind_references(value);
        arguments.append(value).unwrap();
    }
    if (!deferred)
        return function.callWith(arguments);
    // The function and its list are packed into one callable, as the LAZY value is made without
    // arguments of its own.
    return make_computed(Policy::LAZY, adopt(new object_value_propagated_lazy(std::move(function), arguments)));
}

Type internal::make_computed_type()
{
    // With neither policy nor result type the predicate sets no limit. `class_of_handle` gives the
    // class object itself, so `share` wraps it in a handle.
    return computed_type(share<Class_Generic>(&class_of_handle(Computed_Generic::descriptor)), std::nullopt,
                         std::nullopt);
}

// Looks at the declared result type and evaluates nothing. `arguments` must hold at least one
// Type, since its first entry is read for every computed value; anything else is turned down
// before that.
bool internal::computed_fits(Any const& computed, type_arguments arguments)
{
    auto const* object = object_if<object_value_computed>(computed);
    return object && object->result_type().conformsTo(*arguments.front());
}

} // namespace zelk
