/*
 * Tests whether a value is a computed value of a given policy and result type, and compares such
 * tests with one another. A call with one argument goes to `accepts`, which finds the computed
 * value behind the argument and then checks its policy and source result type. Throughout, an
 * unset policy or an empty result type means no restriction.
 */
#include "zelk/core/object_value_computed_type_predicate.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/objects/object_value_computed.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/Type.h"
#include "zelk/values/Boolean.h"

#include <typeinfo>

namespace zelk {

using namespace internal;

namespace {

/// The computed value that `value` stands for: itself, or what a weak reference or the prototype casts to.
Any computed_behind(Any const& value)
{
    if (is_kind(value, ObjectType::COMPUTED))
        return value;
    // The target is cast, not just returned, so a reference to something that merely has a
    // computed prototype is followed too.
    if (auto const* reference = object_if<object_value_weak_ref>(value))
        return Computed_Generic::cast(reference->resolve());
    // Without an object or a prototype the answer is an empty handle, which `accepts` turns into
    // false.
    auto* object = object_of(value);
    return object && object->has_prototype() ? Any(Computed_Generic::cast(object->prototype())) : Any();
}

} // namespace

object_value_computed_type_predicate::object_value_computed_type_predicate(std::optional<Policy> policy,
                                                                           Any resultType) noexcept
    : _policy(policy), _resultType(std::move(resultType))
{}

object_value_computed_type_predicate const* object_value_computed_type_predicate::of(Type const& type)
{
    Any const predicate = type.predicate();
    auto const* callable = object_if<object_value_callable>(predicate);
    // The class is final: its own type is the only one to look for. The Type keeps the predicate alive.
    return callable && typeid(*callable) == typeid(object_value_computed_type_predicate)
               ? static_cast<object_value_computed_type_predicate const*>(callable)
               : nullptr;
}

bool object_value_computed_type_predicate::accepts(Any const& value) const
{
    Any const found = computed_behind(value);
    auto const* computed = object_if<object_value_computed>(found);
    // An unset policy skips the comparison, so `*_policy` is read only when there is one.
    if (!computed || (_policy && computed->policy() != *_policy))
        return false;
    // `borrow<Type>` is reached only when `_resultType` holds an object.
    return !object_of(_resultType) || computed->source_result_type().conformsTo(*borrow<Type>(_resultType));
}

bool object_value_computed_type_predicate::admits(object_value_computed_type_predicate const& other) const
{
    // This compares optionals: if this predicate names a policy and `other` names none, they
    // differ and the answer is false, since `other` also accepts values of other policies.
    if (_policy && other._policy != _policy)
        return false;
    if (!object_of(_resultType))
        return true;
    // An `other` without a result type accepts every type, so a typed predicate cannot admit it.
    return object_of(other._resultType) && borrow<Type>(other._resultType)->conformsTo(*borrow<Type>(_resultType));
}

Any object_value_computed_type_predicate::call(Arguments arguments) const
{
    return arguments.size() == 1 ? Any(accepts(arguments[0])) : call_with_defaults(arguments);
}

Type object_value_computed_type_predicate::result_type() const
{
    return Boolean::getType();
}

any_vector object_value_computed_type_predicate::generate_signature(any_vector*) const
{
    // The result type comes first, then the one parameter, which may be anything. No parameter
    // name is filled in.
    return {result_type(), Any::getType()};
}

Any object_value_computed_type_predicate::clone() const
{
    return finish_clone(new object_value_computed_type_predicate(_policy, _resultType));
}

bool object_value_computed_type_predicate::is_same(object_value_callable const& other) const
{
    // The `static_cast` below relies on this exact type check.
    if (typeid(other) != typeid(object_value_computed_type_predicate))
        return false;
    auto const& predicate = static_cast<object_value_computed_type_predicate const&>(other);
    bool const typed = object_of(_resultType);
    // The flags are compared first: once they are equal and `typed` is true, both sides hold a
    // Type and may be borrowed.
    return predicate._policy == _policy && typed == bool(object_of(predicate._resultType)) &&
           (!typed || *borrow<Type>(predicate._resultType) == *borrow<Type>(_resultType));
}

void object_value_computed_type_predicate::release_contents() noexcept
{
    // `_policy` holds no reference, so only the result type is left to drop after the base class.
    object_value_callable::release_contents();
    _resultType = {};
}

} // namespace zelk
