/*
 * Wraps a target callable with some of its arguments fixed, by position or by name, or with a
 * checked result type. Each call builds a list of pointers to the fixed and given values and hands
 * it to the target, which does the real work and fills in its own trailing defaults. The two
 * argument bindings work out their signature from the target's each time they are asked, and fall
 * back to its name, doc and declaring context. The result type binding instead copies doc,
 * defaults and signature into its own attributes when it is made.
 */
#include "zelk/objects/object_value_callable_bound.h"

#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/core/Error.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/values/string_builder.h"

namespace zelk::internal {
namespace {

using pointer_vector = small_vector<Any const*, MAX_ARGUMENTS>;

bool equal_values(Any const& a, Any const& b)
{
    return compare_objects_value(a, b) == ORDER_EQUAL;
}

/// The signature with its parameters from `first` on, and only as many defaults as they can take.
Signature without_leading(Signature const& signature, size_t first)
{
    any_vector parameters = parameters_of(signature);
    any_vector defaults = defaults_of(signature);
    parameters.extract(0, std::min(first, parameters.size()));
    // Defaults belong to the last parameters, so the surplus is cut from the front. For (a, b, c)
    // with defaults for b and c and `first` 2, only c is left and b's default goes.
    if (defaults.size() > parameters.size())
        defaults.extract(0, defaults.size() - parameters.size());
    return make_signature(signature.resultType(), std::move(parameters), std::move(defaults));
}

/// What is left of a target's count `unbound` once `bound` arguments are given, never below 0; -1 when the target
/// does not say.
int32_t count_left(int32_t unbound, size_t bound)
{
    if (unbound < 0)
        return -1;
    // A target with 3 parameters and 1 bound leaves 2; with 5 bound it leaves 0, not -2, since a
    // negative count would read as unknown.
    return static_cast<int32_t>(std::max<int64_t>(unbound - static_cast<int64_t>(bound), 0));
}

String parameter_name(Any const& parameter)
{
    // An item that is not a Parameter gets an empty name instead of failing the whole lookup.
    auto const found = Parameter::cast(parameter);
    return found ? found.unwrap().name() : String();
}

} // namespace

// What every binding of arguments shares.

object_value_bound::object_value_bound(I_Callable_Generic target) : _target(std::move(target))
{
    // Any object that the target needs is passed as an ordinary argument, so the binding itself is
    // called without one.
    set_independent(true);
}

String object_value_bound::name() const
{
    String const own = object_value_callable::name();
    if (own.length() > 0)
        return own;
    // The target is asked on each call, so a later change of its name shows through until the
    // binding is given a name of its own.
    auto const named = I_HasName::cast(_target);
    return named ? named.unwrap().name() : String();
}

Any object_value_bound::doc() const
{
    if (Any own = object_value_callable::doc(); object_of(own))
        return own;
    auto const documented = I_HasDoc::cast(_target);
    return documented ? Any(documented.unwrap().doc()) : Any();
}

Any object_value_bound::declaring_context() const
{
    if (Any own = object_value_callable::declaring_context(); object_of(own))
        return own;
    return _target.declaringContext();
}

Type object_value_bound::result_type() const
{
    return _target.resultType();
}

bool object_value_bound::has_variadic_parameters() const
{
    return _target.hasVariadicParameters();
}

any_vector object_value_bound::generate_signature(any_vector* names) const
{
    // The types are read back from `signature()`, so a subclass must override that method: the
    // base version may make a signature from `generate_signature`, and the two would call each
    // other without end.
    Signature const reported = signature();
    any_vector types{reported.resultType()};
    for (Any const& parameter : parameters_of(reported)) {
        auto const found = Parameter::cast(parameter);
        types.push_back(found ? found.unwrap().type() : Any::getType());
        if (names)
            names->push_back(parameter_name(parameter));
    }
    return types;
}

void object_value_bound::release_contents() noexcept
{
    object_value_callable::release_contents();
    _target = adopt<I_Callable_Generic>(nullptr);
}

Signature object_value_bound::specialised_target_signature(Any const& instance) const
{
    Signature const signature = _target.signature();
    auto const declaring = Class_Generic::cast(declaring_context());
    Union<Class_Generic, None> const defining = declaring ? Union<Class_Generic, None>(declaring.unwrap()) : None();
    // The first bound argument of a member that needs its object is that object, so the signature
    // is bound to the object's own class, which may be derived from the declaring one.
    if (!_target.isIndependent())
        return signature.bindInstance(class_of(instance), defining, false);
    // An independent target has no object among its arguments, so the declaring class stands in
    // for it if there is one.
    return declaring ? signature.bindInstance(declaring.unwrap(), defining, false) : signature;
}

// Leading arguments.

object_value_bind_args::object_value_bind_args(I_Callable_Generic target, any_vector bound, Form form)
    : object_value_bound(std::move(target)), _bound(std::move(bound)), _form(form)
{}

Any object_value_bind_args::call(Arguments arguments) const
{
    if (arguments.size() >= MAX_ARGUMENTS)
        return error_arguments_count(arguments.size());
    // There is room for a full set of bound values as well as the given ones. The entries point
    // into `_bound` and the caller's arguments, so nothing is copied.
    small_vector<Any const*, 2 * MAX_ARGUMENTS> all;
    for (Any const& value : _bound)
        all.push_back(&value);
    all.append(arguments.pointers());
    return call_with_argument_list(target(), {all.data(), all.size()});
}

int32_t object_value_bind_args::parameter_count() const
{
    return count_left(target().parameterCount(), _bound.size());
}

Signature object_value_bind_args::signature() const
{
    // Besides saving work, this guards the `_bound[0]` below, which needs at least one bound
    // value.
    if (_bound.empty())
        return target().signature();
    return without_leading(specialised_target_signature(_bound[0]), _bound.size());
}

Any object_value_bind_args::clone() const
{
    return adopt(new object_value_bind_args(target(), _bound, _form));
}

bool object_value_bind_args::is_same(object_value_callable const& other) const
{
    auto const* peer = dynamic_cast<object_value_bind_args const*>(&other);
    // The cheap checks come first, and the equal sizes let the loop below index both lists with
    // one counter.
    if (!peer || peer->_form != _form || peer->_bound.size() != _bound.size() ||
        !equal_values(peer->target(), target()))
        return false;
    for (size_t index = 0; index < _bound.size(); ++index) {
        if (!equal_values(_bound[index], peer->_bound[index]))
            return false;
    }
    return true;
}

void object_value_bind_args::release_contents() noexcept
{
    object_value_bound::release_contents();
    _bound = {};
}

// Arguments by name.

object_value_bind_named_args::object_value_bind_named_args(I_Callable_Generic target, hash_table<String, Any> bound)
    : object_value_bound(std::move(target)), _bound(std::move(bound))
{}

Any object_value_bind_named_args::call(Arguments arguments) const
{
    if (arguments.size() >= MAX_ARGUMENTS)
        return error_arguments_count(arguments.size());
    Signature const signature = target().signature();
    any_vector const parameters = parameters_of(signature);
    any_vector const defaults = defaults_of(signature);
    size_t const n = parameters.size();
    size_t const d = defaults.size();

    // Where a parameter is bound, so that a gap before it takes its own default rather than the next bound value.
    size_t lastBound = 0;
    // One entry for each parameter, null where nothing is bound. `lastBound` ends up one past the
    // last bound parameter, or 0 if no name matches.
    std::vector<Any const*> values(n, nullptr);
    for (size_t index = 0; index < n; ++index) {
        if (Any const* bound = _bound.find(parameter_name(parameters[index]))) {
            values[index] = bound;
            lastBound = index + 1;
        }
    }

    small_vector<Any const*, 2 * MAX_ARGUMENTS> all;
    size_t next = 0;
    // Take (a, b, c, d) with defaults for c and d, d bound to 9, and a call with 1 and 2. Then a
    // and b get 1 and 2, c lies before the bound d and gets its default, and d gets 9.
    for (size_t index = 0; index < n; ++index) {
        if (values[index]) {
            all.push_back(values[index]);
        } else if (next < arguments.size()) {
            all.push_back(&arguments[next++]);
        } else if (index < lastBound) {
            // Only the last `d` parameters have defaults. With n = 4 and d = 2, index 1 gives 3 <
            // 4 and is an error, while index 2 takes `defaults[0]`.
            if (index + d < n)
                return Error(
                    string_builder(message_prefix(share<I_Callable_Generic>(this)), "Unable to get value for: ")
                        .append(parameter_name(parameters[index]))
                        .append(".")
                        .build());
            all.push_back(&defaults[index + d - n]);
        } else {
            // Nothing from here on is bound and the arguments have run out, so the target can
            // complete the rest from its own defaults.
            break;
        }
    }
    // What is left over goes on to the target, which takes it into a pack or refuses the count.
    for (; next < arguments.size(); ++next)
        all.push_back(&arguments[next]);
    // Some entries point into the local `defaults`, which therefore has to live until this call
    // returns.
    return call_with_argument_list(target(), {all.data(), all.size()});
}

int32_t object_value_bind_named_args::parameter_count() const
{
    // Every bound name counts, also one that names no parameter, so the count may be below what the signature lists.
    return count_left(target().parameterCount(), _bound.size());
}

Signature object_value_bind_named_args::signature() const
{
    Signature const signature = target().signature();
    any_vector const parameters = parameters_of(signature);
    any_vector const defaults = defaults_of(signature);
    int64_t const n = static_cast<int64_t>(parameters.size());
    int64_t const d = static_cast<int64_t>(defaults.size());
    any_vector kept;
    any_vector keptDefaults;
    for (int64_t index = 0; index < n; ++index) {
        if (_bound.contains(parameter_name(parameters[index])))
            continue;
        kept.push_back(parameters[index]);
        // `k` is the parameter's place among the defaults, negative if it has none. For (a, b, c)
        // with defaults for b and c and b bound, a gives -1 and c gives 1, so (a, c) keeps c's
        // default alone. Skipping keeps the order, so the kept defaults still belong to the last
        // kept parameters.
        if (int64_t const k = index - n + d; k >= 0 && k < d)
            keptDefaults.push_back(unwrap(defaults[k]));
    }
    return make_signature(signature.resultType(), std::move(kept), std::move(keptDefaults));
}

Any object_value_bind_named_args::clone() const
{
    return adopt(new object_value_bind_named_args(target(), _bound));
}

bool object_value_bind_named_args::is_same(object_value_callable const& other) const
{
    auto const* peer = dynamic_cast<object_value_bind_named_args const*>(&other);
    if (!peer || peer->_bound.size() != _bound.size() || !equal_values(peer->target(), target()))
        return false;
    // The sizes are equal and names are unique in each table, so finding every name of the peer
    // here proves that both bind the same names.
    for (auto const& [name, value] : peer->_bound) {
        Any const* own = _bound.find(name);
        if (!own || !equal_values(*own, value))
            return false;
    }
    return true;
}

void object_value_bind_named_args::release_contents() noexcept
{
    object_value_bound::release_contents();
    _bound = {};
}

// A result type.

object_value_bind_result_type::object_value_bind_result_type(I_Callable_Generic target, Type const& type)
    : _target(std::move(target)), _type(type)
{
    if (auto const documented = I_HasDoc::cast(_target))
        set_attribute(Attribute::DOC, documented.unwrap().doc());
    Signature const signature = _target.signature();
    // The defaults are a snapshot of the stored tuple. A target of another kind has no such
    // attribute, and its defaults then appear only in the signature below.
    if (auto const* callable = object_if<object_value_callable>(_target))
        set_attribute(Attribute::DEFAULTS, callable->attribute(Attribute::DEFAULTS));
    // Parameters and defaults are the target's; only the result type differs.
    set_attribute(Attribute::SIGNATURE, make_signature(type, parameters_of(signature), defaults_of(signature)));
}

Any object_value_bind_result_type::call(Arguments arguments) const
{
    if (arguments.size() >= MAX_ARGUMENTS)
        return error_arguments_count(arguments.size());
    // The arguments go on as they came, so a short call is completed by the target and not from
    // the defaults copied here.
    Any result = call_value(_target, arguments);
    // An Error from the target is passed on before the type check, which would otherwise replace
    // it with a message about a mismatched type.
    if (auto const error = Error::cast(result))
        return error.unwrap();
    if (unchecked_cast<Type>(_type).matches(result))
        return result;
    return Error(String("A result doesn't match to binded result type: {} - {}.").arg(_target, _type));
}

int32_t object_value_bind_result_type::parameter_count() const
{
    return _target.parameterCount();
}

Type object_value_bind_result_type::result_type() const
{
    return unchecked_cast<Type>(_type);
}

bool object_value_bind_result_type::has_variadic_parameters() const
{
    return _target.hasVariadicParameters();
}

any_vector object_value_bind_result_type::generate_signature(any_vector*) const
{
    // The result type has to come first, before the parameter types. No names are added.
    any_vector types{_type};
    for (Any const& type : parameter_types_of(_target.signature()))
        types.push_back(type);
    return types;
}

Any object_value_bind_result_type::clone() const
{
    // The constructor derives doc, defaults and signature from the target, and `finish_clone` then
    // puts this binding's own attributes over them, so changes made since it was created carry
    // over.
    return finish_clone(new object_value_bind_result_type(_target, unchecked_cast<Type>(_type)));
}

bool object_value_bind_result_type::is_same(object_value_callable const& other) const
{
    auto const* peer = dynamic_cast<object_value_bind_result_type const*>(&other);
    return peer && equal_values(peer->_target, _target) &&
           unchecked_cast<Type>(peer->_type) == unchecked_cast<Type>(_type);
}

void object_value_bind_result_type::release_contents() noexcept
{
    // The attributes go first, then the target and the type, so that a released binding no longer
    // keeps any of them alive.
    object_value_callable::release_contents();
    _target = adopt<I_Callable_Generic>(nullptr);
    _type = {};
}

} // namespace zelk::internal
