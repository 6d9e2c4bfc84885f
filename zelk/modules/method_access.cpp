/*
 * Looks up, inserts, removes and calls methods on untyped objects. A call enters
 * `call_method_impl`, which first tries a lookup that needs neither hooks nor a walk, and falls
 * back to `call_method_found_by_lookup` when that gives no sure answer. The fallback walks from
 * the object through what it stands for and its prototypes, asking dynamic methods before class
 * hooks and class hooks before declared methods. Calls through an interface key also check the
 * declared result of the method. Insertion and removal go through the `dynamic_member_access`
 * template, with `method_side` telling it how methods are stored and announced.
 */
#include "zelk/modules/method_access.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/HashMap.h"
#include "zelk/core/Error.h"
#include "zelk/core/watching.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/dynamic_member_access.h"
#include "zelk/objects/object_value_callable_abstract.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"

namespace zelk {

using namespace internal;

namespace {

// Supplies `dynamic_member_access` with what differs between methods and properties.
// `property_side` serves the same template, so the member names here must stay the same as there.
struct method_side {
    using key = meta_method_untyped;
    using value = I_Callable_Generic;
    static constexpr Magic OWN = Magic::OWN_METHOD;
    static constexpr Magic ALL = Magic::OWN_METHODS;
    static constexpr Magic INSERT = Magic::INSERT_METHOD;
    static constexpr Magic REMOVE = Magic::REMOVE_METHOD;

    static Option<I_Callable_Generic> own(object_value const& object, key name) { return object.dynamic_method(name); }
    static HashMap<String, I_Callable_Generic> all(object_value const& object) { return object.dynamic_methods(); }
    static bool put(object_value& object, key name, I_Callable_Generic const& method)
    {
        return object.insert_method(name, method);
    }
    static bool take(object_value& object, key name) { return object.remove_method(name); }
    static void changed(Any const& object, key name) { method_changed(object, name); }
    // Goes through the public function and not straight to the store, so that its checks of the
    // object and the name apply on this way too.
    static Result<None> raw_insert(Any const& object, key name, I_Callable_Generic const& method)
    {
        return raw_insert_method(object, name, method);
    }
};

using methods = dynamic_member_access<method_side>;

/// The method that the members of a class give for the key, unless the class decides in its own way.
[[gnu::always_inline]] inline Any const* class_method(class_members const& members, meta_method_untyped key) noexcept
{
    // A slot answers before `decides_methods` is asked, so it must hold nothing that a hook of the
    // class could replace: `cached_method_of` promises its callers exactly that.
    if (Any const* slotted = members.slotted_method(key)) [[likely]]
        return slotted;
    // Null means here that the quick way cannot tell, not that the method is missing. The callers
    // then take the full lookup, which runs the hook.
    if (members.decides_methods())
        return nullptr;
    // Looks among concrete members alone, so an abstract one gives null and reaches the full
    // lookup, which knows how to answer for it.
    auto const* method = members.methods.concrete.find(key);
    return method ? &method->value : nullptr;
}

/// What `cached_method_of` finds for an instance whose class is described, found without running any code: else null.
[[gnu::always_inline]] inline Any const* instance_method(Any const& self, meta_method_untyped key) noexcept
{
    auto const* instance = object_if<object_value_instance>(self);
    // A dynamic method wins over one of the class, so an instance that has any goes to the full
    // lookup, even when the key is another.
    if (!instance || instance->has_dynamic_methods())
        return nullptr;
    auto const* members = instance->class_value().members_if_described();
    return members ? class_method(*members, key) : nullptr;
}

/// Whether the declared result of `method` conforms to the handle class `result`, when that is known without making
/// a Type; false leaves it to `result_conforms`.
bool conforms_at_once(Any const& method, type_descriptor const* result) noexcept
{
    // Without an expected result there is nothing to check, and ANY accepts each method.
    if (!result || result->form == type_descriptor::Form::ANY)
        return true;
    // Equal descriptor addresses prove conformance. Different ones prove nothing, because another
    // declared type may still conform to the expected one.
    auto const* callable = object_if<object_value_callable>(method);
    return callable && callable->result_descriptor() == result;
}

} // namespace

bool internal::result_conforms(Any const& method, type_descriptor const& result)
{
    // The tests go from cheap to costly: ANY, then the same descriptor, and last a comparison of
    // Types, which also serves a callable that is no `object_value_callable`.
    if (result.form == type_descriptor::Form::ANY)
        return true;
    auto const* callable = object_if<object_value_callable>(method);
    return (callable && callable->result_descriptor() == &result) ||
           borrow<I_Callable_Generic>(method)->resultType().conformsTo(type_of_handle(result));
}

namespace {

/// The walk of `method_of`. When it finds nothing, `abstract` holds the member that the first class searched leaves
/// abstract under the key, if any.
Option<I_Callable_Generic> method_or_abstract_of(Any const& object, meta_method_untyped key, Any& abstract)
{
    object_walk walk(object);
    // Becomes true after the first object that is not indirect has been searched. For a weak
    // reference to A with prototype P, a method found on A is thus returned unbound and one found
    // on P is bound to P.
    bool inPrototype = false;
    auto const answer = [&](Option<I_Callable_Generic> const& method) -> Option<I_Callable_Generic> {
        // Callers pass the object they started from as self, so a method from a prototype must
        // carry its own instance with it.
        return method && inPrototype ? Option<I_Callable_Generic>(method.unwrap().bindInstance(*walk)) : method;
    };

    while (object_of(*walk)) {
        if (auto const own = object_of(*walk)->dynamic_method(key))
            return answer(own);
        if (!object_walk::is_indirect(*walk)) {
            // The hook's answer ends the search even when it is empty: neither the class's
            // declared method nor a prototype is asked after it.
            if (auto const* hook = magic_of(*walk, Magic::METHOD))
                return answer(I_Callable_Generic::cast(call_with(*hook, *walk, key.name())));
            object_value_class const& type = member_class_of(*walk);
            if (auto const* method = type.find_method(key))
                return answer(unchecked_cast<Option<I_Callable_Generic>>(method->value));
            // Keeps the first abstract member met and lets the walk go on, so a concrete method of
            // a prototype still wins over an abstract one of the object's class.
            if (auto const* declared = object_of(abstract) ? nullptr : type.find_abstract_method(key))
                abstract = declared->value;
            inPrototype = true;
        }
        if (!walk.advance())
            break;
    }
    return {};
}

} // namespace

Option<I_Callable_Generic> method_of(Any const& object, meta_method_untyped key)
{
    // The abstract member is dropped, so a method that is merely declared abstract counts as not
    // found here.
    Any abstract;
    return method_or_abstract_of(object, key, abstract);
}

Option<I_Callable_Generic> raw_method_of(Any const& object, meta_method_untyped key)
{
    auto const* method = object_of(object) ? member_class_of(object).find_method(key) : nullptr;
    return method ? unchecked_cast<Option<I_Callable_Generic>>(method->value) : Option<I_Callable_Generic>();
}

Option<I_Callable_Generic> own_method_of(Any const& object, meta_method_untyped key)
{
    return methods::own(object, key);
}

Option<I_Callable_Generic> raw_own_method_of(Any const& object, meta_method_untyped key)
{
    return methods::raw_own(object, key);
}

HashMap<String, I_Callable_Generic> own_methods_of(Any const& object)
{
    return methods::all(object);
}

HashMap<String, I_Callable_Generic> raw_own_methods_of(Any const& object)
{
    return methods::raw_all(object);
}

Result<None> insert_method(Any const& object, meta_method_untyped key, I_Callable_Generic const& method)
{
    return methods::insert(object, key, method);
}

Result<None> raw_insert_method(Any const& object, meta_method_untyped key, I_Callable_Generic const& method)
{
    if (!object_of(object))
        return Error(String("Unable to insert method '{}' to a 'None'.").arg(key.name()));
    if (key.name().isEmpty())
        return Error(String("Unable to insert an anonymous method to '{}'.").arg(object));
    // The prefix alone decides: "__x" is refused although it does not end in underscores, while
    // "_x" passes.
    if (key.name().startsWith("__"))
        return Error(String("Unable to insert a magic method '{}' to '{}'.").arg(key.name(), object));
    return methods::store(object, key, method);
}

Result<Boolean> remove_method(Any const& object, meta_method_untyped key)
{
    return methods::remove(object, key);
}

bool raw_remove_method(Any const& object, meta_method_untyped key)
{
    return methods::raw_remove(object, key);
}

Any const* internal::cached_method_of(Any const& self, meta_method_untyped key)
{
    // An indirect value leaves its methods to what it stands for, so its own class must not
    // answer. Unlike `instance_method`, this takes objects of other kinds too and does not require
    // that the class is already described.
    if (!object_of(self) || object_of(self)->has_dynamic_methods() || object_walk::is_indirect(self))
        return nullptr;
    return class_method(member_class_of(self).members(), key);
}

namespace {

/// `call_method_impl` for any object and any class, apart so that the common way needs no frame of its own.
[[gnu::noinline]] Any call_method_found_by_lookup(Any const& self, meta_method_untyped key, Arguments arguments,
                                                  type_descriptor const* result) noexcept
{
    // The function is noexcept, so an exception that left it would end the program. The lookup,
    // the hooks and the call therefore all run inside this wrapper.
    return errors_as_values([&]() -> Any {
        Any const* method = cached_method_of(self, key);
        // Declared outside the block below because `method` may point to it until the call is
        // done.
        Any found;
        if (!method) {
            Any abstract;
            found = method_or_abstract_of(self, key, abstract);
            // A member that the class leaves abstract answers the call as its abstract function does.
            if (!object_of(found) && object_of(abstract))
                return call_member(abstract, self, arguments);
            method = &found;
        }
        // A method with the wrong declared result is reported just like a missing one.
        if (!object_of(*method) || (result && !result_conforms(*method, *result)))
            return helpers::error_method_not_found(key.name(), self);
        return call_member(*method, self, arguments);
    });
}

} // namespace

Any internal::call_method_impl(Any const& self, meta_method_untyped key, Arguments arguments,
                               type_descriptor const* result) noexcept
{
    // If either test fails, nothing is reported yet: the slow way repeats the lookup and makes the
    // full check of the result.
    if (Any const* method = instance_method(self, key); method && conforms_at_once(*method, result)) [[likely]]
        return call_member(*method, self, arguments);
    return call_method_found_by_lookup(self, key, arguments, result);
}

Result<Any> internal::call_method_with_pack(Any const& self, meta_method_untyped key, Ellipsis<Any> const& arguments)
{
    any_vector const values = items_of(arguments);
    // Holds addresses of the elements of `values`, so that vector must stay alive and unchanged
    // until the call returns. A pack of three items gives three pointers, in the same order.
    std::vector<Any const*> pointers;
    pointers.reserve(values.size());
    for (Any const& value : values)
        pointers.push_back(&value);
    return unchecked_cast<Result<Any>>(call_method_impl(self, key, Arguments(pointers.data(), pointers.size())));
}

Any internal::member_result(type_descriptor const& expected, Any value)
{
    // A computed value is exempt and goes on to `result_cast`, like the answer of a member that
    // declares a result.
    if (&expected == &None::descriptor && !is_kind(value, ObjectType::COMPUTED))
        return error_unevaluated(value);
    return result_cast(expected, std::move(value));
}

Any internal::call_interface_method_impl(Any const& self, meta_method_untyped key, Arguments arguments,
                                         type_descriptor const& result)
{
    Any const* method = cached_method_of(self, key);
    // The expected result is handed on, so that conformance is checked during that call. The
    // direct way below has to check it itself.
    if (!method)
        return member_result(result, call_method_impl(self, key, arguments, &result));
    if (!result_conforms(*method, result))
        return helpers::error_method_not_found(key.name(), self);
    return member_result(result, call_member(*method, self, arguments));
}

Error internal::helpers::error_method_not_found(String const& name, Any const& object)
{
    // Names the class and not the object, as in "Point: Method not found: move".
    return Error(String("{}: Method not found: {}").arg(class_of(object).name(), name));
}

} // namespace zelk
