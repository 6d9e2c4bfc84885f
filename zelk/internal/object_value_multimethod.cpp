#include "zelk/internal/object_value_multimethod.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/core/BadArgument.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"

#include <algorithm>
#include <mutex>

namespace zelk::internal {
namespace {

bool takes_count(Any const& function, size_t count)
{
    auto const* callable = object_if<object_value_callable>(function);
    if (!callable || callable->has_variadic_parameters() || callable->parameter_count() < 0)
        return true;
    return count >= callable->required_parameter_count() && count <= static_cast<size_t>(callable->parameter_count());
}

} // namespace

any_vector object_value_multimethod::functions() const
{
    std::lock_guard const lock(data_lock());
    return _functions;
}

void object_value_multimethod::add_function(Any function)
{
    // Another multimethod is read before this one is locked, so that nothing is locked twice and no two multimethods
    // added to each other wait for one another.
    auto const* other = object_if<object_value_callable>(function);
    any_vector const added = other && other->is_multimethod()
                                 ? static_cast<object_value_multimethod const*>(other)->functions()
                                 : any_vector{function};
    bool addsDependent = false;
    for (Any const& each : added) {
        hand_down(each);
        addsDependent = addsDependent || !borrow<I_Callable_Generic>(each)->isIndependent();
    }
    std::lock_guard const lock(data_lock());
    bool const wasEmpty = _functions.empty();
    _functions.append(added);
    set_independent((wasEmpty || is_independent()) && !addsDependent);
}

void object_value_multimethod::hand_down(Any const& function) const
{
    auto* child = object_if<object_value_callable>(function);
    if (!child)
        return;
    if (_defaultsGiven && child->defaults_count() == 0)
        child->set_defaults(defaults());
    if (Any const doc = this->doc(); object_of(doc) && !is_none(doc) && !object_of(child->doc()))
        child->set_attribute(Attribute::DOC, doc);
    if (Any const context = declaring_context(); object_of(context) && !object_of(child->declaring_context()))
        child->set_declaring_context(context);
    Any const signature = attribute(Attribute::SIGNATURE);
    if (is_kind(signature, ObjectType::STRING) && !object_of(child->attribute(Attribute::SIGNATURE)))
        child->set_signature(signature);
}

void object_value_multimethod::set_defaults(any_vector defaults)
{
    object_value_callable::set_defaults(defaults);
    _defaultsGiven = true;
    for (Any const& function : functions()) {
        if (auto* child = object_if<object_value_callable>(function); child && child->defaults_count() == 0)
            child->set_defaults(defaults);
    }
}

void object_value_multimethod::set_declaring_context(Any const& context)
{
    object_value_callable::set_declaring_context(context);
    for (Any const& function : functions()) {
        if (auto* child = object_if<object_value_callable>(function); child && !object_of(child->declaring_context()))
            child->set_declaring_context(context);
    }
}

bool object_value_multimethod::has_dependent_functions() const
{
    return std::ranges::any_of(functions(),
                               [](Any const& f) { return !borrow<I_Callable_Generic>(f)->isIndependent(); });
}

bool object_value_multimethod::has_independent_functions() const
{
    return std::ranges::any_of(functions(),
                               [](Any const& f) { return borrow<I_Callable_Generic>(f)->isIndependent(); });
}

Any object_value_multimethod::dependent_functions() const
{
    any_vector chosen;
    for (Any const& function : functions()) {
        if (!borrow<I_Callable_Generic>(function)->isIndependent())
            chosen.push_back(function);
    }
    return chosen.empty() ? Any(None()) : with_functions(std::move(chosen), false);
}

Any object_value_multimethod::independent_functions() const
{
    any_vector chosen;
    for (Any const& function : functions()) {
        if (borrow<I_Callable_Generic>(function)->isIndependent())
            chosen.push_back(function);
    }
    return chosen.empty() ? Any(None()) : with_functions(std::move(chosen), true);
}

Any object_value_multimethod::bind_instance(Any const& instance) const
{
    any_vector bound;
    for (Any const& function : functions())
        bound.push_back(borrow<I_Callable_Generic>(function)->bindInstance(instance));
    return with_functions(std::move(bound), true);
}

Any object_value_multimethod::with_functions(any_vector functions, bool independent) const
{
    auto* made = new object_value_multimethod;
    Any const result = adopt(made);
    made->copy_from_unsafe(*this);
    made->set_attribute(Attribute::SIGNATURE, {});
    made->_functions = std::move(functions);
    made->set_independent(independent);
    return result;
}

Any object_value_multimethod::call(Arguments arguments) const
{
    for (Any const& function : functions()) {
        if (!takes_count(function, arguments.size()))
            continue;
        Any result = call_value(function, arguments);
        if (!holds(BadArgument::descriptor, result))
            return result;
    }
    return Error(String("Unable to find matched overload for {} with {} argument(s).").arg(name(), arguments.size()));
}

int32_t object_value_multimethod::parameter_count() const
{
    return -1;
}

Type object_value_multimethod::result_type() const
{
    any_vector types;
    for (Any const& function : functions())
        types.push_back(borrow<I_Callable_Generic>(function)->resultType());
    return type_union_of_unsafe(types);
}

any_vector object_value_multimethod::generate_signature(any_vector*) const
{
    return {result_type()};
}

void object_value_multimethod::release_contents() noexcept
{
    object_value_callable::release_contents();
    _functions = {};
}

Any merge_overloads(String const& name, Any const& present, Any const& added)
{
    Any merged = present;
    auto const* callable = object_if<object_value_callable>(present);
    if (!callable || !callable->is_multimethod()) {
        auto* made = new object_value_multimethod;
        merged = adopt(made);
        made->rename(name);
        made->add_function(present);
    }
    object_as<object_value_multimethod>(merged).add_function(added);
    return merged;
}

} // namespace zelk::internal
