/*
 * Makes an integer range callable as a function of one value that answers a Boolean.
 */
#include "zelk/values/object_value_ranged_integer_type_predicate.h"

#include "zelk/types/Type.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Integer.h"

namespace zelk {

using namespace internal;

Any object_value_ranged_integer_type_predicate::call(Arguments arguments) const
{
    if (arguments.size() != 1)
        return call_with_defaults(arguments);
    // `holds` answers false when the cast leaves no integer object.
    return m_range.holds(Integer::cast(arguments[0]));
}

Type object_value_ranged_integer_type_predicate::result_type() const
{
    return Boolean::getType();
}

any_vector object_value_ranged_integer_type_predicate::generate_signature(any_vector*) const
{
    // The result type comes first, then the type of the one parameter.
    return {result_type(), Any::getType()};
}

Any object_value_ranged_integer_type_predicate::clone() const
{
    return finish_clone(new object_value_ranged_integer_type_predicate(m_range));
}

bool object_value_ranged_integer_type_predicate::is_same(object_value_callable const& other) const
{
    auto const* predicate = dynamic_cast<object_value_ranged_integer_type_predicate const*>(&other);
    // Equality of ranges includes their signedness, so a signed [0:5] and an unsigned one make
    // different predicates.
    return predicate && predicate->m_range == m_range;
}

} // namespace zelk
