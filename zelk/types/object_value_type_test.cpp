/*
 * Lets a native test of one value serve as a callable that answers a Boolean. A test is made
 * either from a function with a set of kinds or from a handle class, and a clone is rebuilt from
 * whichever of the two it has.
 */
#include "zelk/types/object_value_type_test.h"

#include "zelk/core/Error.h"
#include "zelk/values/Boolean.h"

namespace zelk::internal {

Any object_value_type_test::call(Arguments arguments) const
{
    // Only a call with exactly one argument runs the test here.
    if (arguments.size() != 1)
        return call_with_defaults(arguments);
    // A test that throws answers its Error; a mask that asks it directly reads that as false.
    try {
        return accepts(arguments[0]);
    } catch (...) {
        return Error::fromCurrentException();
    }
}

int32_t object_value_type_test::parameter_count() const
{
    return 1;
}

Type object_value_type_test::result_type() const
{
    return Boolean::getType();
}

any_vector object_value_type_test::generate_signature(any_vector*) const
{
    // The result type comes first, then the one parameter, in step with parameter_count.
    return {result_type(), Any::getType()};
}

Any object_value_type_test::clone() const
{
    return finish_clone(m_handle ? new object_value_type_test(*m_handle) : new object_value_type_test(m_test, m_kinds));
}

void object_value_type_test::release_contents() noexcept
{
    object_value_callable::release_contents();
    m_test = nullptr;
}

Any make_type_test(value_test test, enum_set<ObjectType> kinds)
{
    return adopt(new object_value_type_test(std::move(test), kinds));
}

Any make_handle_test(type_descriptor const& handle)
{
    return adopt(new object_value_type_test(handle));
}

} // namespace zelk::internal
