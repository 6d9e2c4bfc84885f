/*
 * Creates, resolves and type-checks references that do not keep their targets alive. Targets are
 * read through target_of, which gives an empty handle once the target is gone. For each
 * WeakRef<X>, the validator installs a factory that checks new targets, and the type factory
 * builds a mask that checks what a reference resolves to. Casting and matching look through
 * computed values; creating a reference does not.
 */
#include "zelk/types/WeakRef.h"

#include "zelk/classes/describe.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

namespace {

// A value that is no weak reference gives an empty handle too, just like a dead target. Callers
// that must tell the two apart have to check the reference itself, as getTypeInstance does.
Any target_of(Any const& reference)
{
    auto const* object = object_if<object_value_weak_ref>(reference);
    return object ? object->resolve() : Any();
}

/// The weak reference that `value` is or computes, or an empty handle.
Any reference_in(Any const& value)
{
    object_walk walk(value);
    // The condition does the work: each look_through() moves the walk one step on, so a computed
    // value that yields another computed value is followed as well. The loop ends at the first
    // other kind, or when a step fails.
    while (is_kind(*walk, ObjectType::COMPUTED) && walk.look_through()) {
    }
    return is_weak_ref(*walk) ? *walk : Any();
}

/// The `X` of `WeakRef<X>`; None for the generic class.
Option<Type> target_type_of(Class_Generic const& type)
{
    auto const& arguments = object_as<object_value_class>(type).parameter_values();
    return unchecked_cast<Option<Type>>(arguments.empty() ? Any() : arguments[0]);
}

// Without a parameter there is no target type to check, so the plain type of the generic class is
// used.
Type type_of_class(Class_Generic const& type)
{
    auto const targetType = target_type_of(type);
    return targetType ? WeakRef_Generic::getTypeInstance(targetType.unwrap(), type) : WeakRef_Generic::getType();
}

/// Gives an instantiation the factory that checks its targets.
void install_factory(Class_Generic const& type)
{
    // The generic class has no parameter and keeps its factory unchanged; only instantiations get
    // the checking one.
    auto const targetType = target_type_of(type);
    if (!targetType)
        return;
    auto const empty = [] { return WeakRef_Generic::createInstance(); };
    // The wanted type is captured by value because the closure outlives this call. The mask is
    // tried before None, so a type that accepts None treats it as an ordinary target. For
    // WeakRef<String>, a String is wrapped, None gives the reference without target, and 42 gives
    // an error.
    auto const checked = [wanted = targetType.unwrap()](Any const& target) -> Result<WeakRef_Generic> {
        if (mask_accepts(wanted, target))
            return weak_ref(target);
        if (is_none(target))
            return WeakRef_Generic::createInstance();
        return Error::invalidArgument(target);
    };
    // One callable serves both forms of the call: without arguments and with a target.
    Any const factory = merge_overloads(type.name(), make_closure(empty), make_closure(checked));
    object_as<object_value_class>(type).change_members([&](class_members& members) { members.factory = factory; });
}

/// The factory of the class makes the reference; its `__init__` has nothing left to do.
void init(Any const&) {}

} // namespace

Generic<WeakRef_Generic> const& WeakRef_Generic::getClass()
{
    constexpr char const* CREATE_CPP = "const WeakRef wr { globals() };";
    return describe_once<WeakRef_Generic>([](class_builder& type) {
        type.name("WeakRef<T>")
            .default_parameters<Any>()
            .finalized()
            .initial_value(createInstance())
            .validator(install_factory)
            .type_factory(type_of_class)
            .doc("Weak reference to an object.\n"
                 "A weak reference to an object is a reference that does not prevent the object from being reclaimed "
                 "by the garbage collector.")
            .example_cpp(CREATE_CPP)
            .example_js("const w = zelk.weak_ref( zelk.globals )\nzelk.is_weak_ref( w )")
            .example_py("w = zelk.weak_ref( zelk.globals )\nzelk.is_weak_ref( w )")
            .methods(
                method(Any::$__init__, init, "( obj: @T ) -> @Self")
                    .example_cpp(CREATE_CPP)
                    .example_js_py("zelk.weak_ref( zelk.globals )"),
                method($resolve, &WeakRef_Generic::resolve, "( self: @Self ) -> @T?")
                    .doc("Attempts to resolve the weak reference and \nreturns the target object if it is still alive.")
                    .example_cpp("const auto o = weak_ref( globals() ).resolve();")
                    .example_js("const w = zelk.weak_ref( zelk.globals )\no = zelk.unwrap( w )")
                    .example_py("w = zelk.weak_ref( zelk.globals )\no = zelk.unwrap( w )"));
    });
}

WeakRef_Generic WeakRef_Generic::createInstance()
{
    return unchecked_cast<WeakRef_Generic>(make_weak_ref({}));
}

WeakRef_Generic WeakRef_Generic::createInstance(Any const& target)
{
    Any const reference = make_weak_ref(target);
    // make_weak_ref may return a static, shared object. This overload promises a new reference, so
    // that one is replaced by a fresh object without a target.
    bool const isShared = object_of(reference)->is_static();
    return isShared ? adopt<WeakRef_Generic>(new object_value_weak_ref()) : unchecked_cast<WeakRef_Generic>(reference);
}

Option<WeakRef_Generic> WeakRef_Generic::castInstance(Any const& value, Type const& targetType)
{
    Any const reference = reference_in(value);
    Type const* const arguments[] = {&targetType};
    // If `value` holds no reference, target_fits still says yes because it sees no target, and the
    // empty handle passed on becomes None.
    return unchecked_cast<Option<WeakRef_Generic>>(target_fits(reference, arguments) ? reference : Any());
}

// Stricter than castInstance about dead targets: the empty result is itself matched against
// `targetType`, so a dead reference matches only if that type accepts None.
Type WeakRef_Generic::getTypeInstance(Type const& targetType, Class_Generic const& type)
{
    return make_class_type(type, [targetType](Any const& value) {
        Any const reference = reference_in(value);
        return object_of(reference) && targetType.matches(target_of(reference));
    });
}

Any WeakRef_Generic::target() const
{
    return target_of(*this);
}

Option<Untyped> WeakRef_Generic::resolve() const
{
    return unchecked_cast<Option<Untyped>>(target());
}

Option<Untyped> WeakRef_Generic::lock() const
{
    return resolve();
}

// Also true for a reference that never had a target. Another thread may drop the last strong
// reference right after a false answer, so code that needs the target should call resolve() and
// test its result.
bool WeakRef_Generic::expired() const
{
    return is_plain_none(target());
}

long WeakRef_Generic::use_count() const
{
    // The handle keeps the target alive while it is counted, and counts itself: a target with one
    // other owner gives 2.
    Any const held = target();
    return object_of(held) ? object_of(held)->strong_count() : 0;
}

bool internal::target_fits(Any const& reference, type_arguments arguments)
{
    Any const target = target_of(reference);
    // The type list is read only when there is a live target, and must then hold at least one
    // type.
    return !object_of(target) || arguments.front()->matches(target);
}

WeakRef_Generic weak_ref(Any const& target)
{
    return WeakRef_Generic::createInstance(target);
}

bool is_weak_ref(Any const& value)
{
    return is_kind(value, ObjectType::WEAK_REF);
}

} // namespace zelk
