// The members of `object_value_class` that work out the types and the first values of the fields.

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Field.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/Type.h"

namespace zelk::internal {
namespace {

/// Whether `callable` needs at most `given` arguments.
bool is_content_with(Any const& callable, size_t given)
{
    if (auto const* function = object_if<object_value_callable>(callable))
        return function->required_parameter_count() <= given;
    return is_kind(callable, ObjectType::CLASS) ||
           borrow<I_Callable_Generic>(callable)->parameterCount() <= static_cast<int64_t>(given);
}

/// The callable that makes a value of `type` from nothing, or an empty handle.
Any default_constructor(object_value_class& type)
{
    auto const& members = type.members();
    if (members.is_abstract() || type.is_generic())
        return {};
    if (object_of(members.factory)) {
        auto const* factory = object_if<object_value_callable>(members.factory);
        return factory && is_content_with(members.factory, 0) ? members.factory : Any();
    }
    // The values of these classes are no instances, or are made by the library alone.
    if (type.handle() && (type.handle()->rule.kinds.bits() != 0 || type.handle()->rule.test))
        return {};
    auto const* init = members.magic(Magic::INIT);
    bool const needsNothing =
        !init || is_content_with(*init, borrow<I_Callable_Generic>(*init)->isIndependent() ? 0 : 1);
    return needsNothing ? share(&type) : Any();
}

field_plan::field plan_field(field_info const& info)
{
    field_plan::field field{resolve_field_type(info.type_spec).value_or(Any()), info.initial_value, info.initializer};
    if (!is_plain_none(field.initializer)) {
        field.initializer_takes_self = !is_content_with(field.initializer, 0);
    } else if (!object_of(field.initial_value) && !object_of(field.initializer) && object_of(field.type) &&
               !is_kind(info.type_spec, ObjectType::STRING)) {
        // A field typed by a text starts empty unless it is given a first value, and so does one whose initializer is
        // the none object.
        Any const fieldClass = borrow<Type>(field.type)->toClass();
        if (auto* type = object_if<object_value_class>(fieldClass)) {
            field.initial_value = type->members().initial_value;
            if (!object_of(field.initial_value))
                field.initializer = default_constructor(*type);
        }
    }
    return field;
}

} // namespace

field_plan const& object_value_class::plan_fields() const
{
    auto const& current = members();
    if (auto const* known = _plan.get(); known && known->source == &current)
        return *known;

    field_plan plan{&current, {}};
    for (auto const& info : current.fields) {
        auto const& field = plan.fields.emplace_back(plan_field(info));
        if (!is_plain_none(field.initializer))
            plan.initialized.push_back(static_cast<uint32_t>(plan.initial_values.size()));
        auto const* first = object_of(plan.initial_values.emplace_back(field.initial_value));
        plan.initial_values_static = plan.initial_values_static && (!first || first->is_static());
    }
    plan.bare = plan.initialized.empty() && (_generic || current.parameter_count == 0) && !current.is_abstract() &&
                !object_of(current.factory) && !current.magic(Magic::INIT) && current.post_initializers.empty();

    definition_lock const lock;
    auto const* known = _plan.get();
    return known && known->source == &current ? *known : _plan.publish(std::move(plan));
}

Option<Type> object_value_class::field_type(uint32_t index) const
{
    return unchecked_cast<Option<Type>>(fields_initialization_info().fields.at(index).type);
}

} // namespace zelk::internal
