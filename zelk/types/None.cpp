/*
 * Describes the None class, whose factory gives an empty value, and decides what counts as None.
 * Computed values and weak references are judged by what they stand for, both in the Type's test
 * and in is_none.
 */
#include "zelk/types/None.h"

#include "zelk/classes/describe.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

Class<None> const& None::getClass()
{
    return describe_once<None>([](class_builder& type) {
        type.finalized()
            .doc("No object.")
            .example_cpp("const Option<Integer> o = None();")
            .factory(make_constant_callable({}));
    });
}

Type internal::make_none_type()
{
    auto const isEmpty = [](Any const& value) {
        return !object_of(value) || (object_walk::is_indirect(value) && !object_of(unwrap(value)));
    };
    return make_mask(make_type_test(isEmpty), {share(class_object_of(None::descriptor))});
}

Option<None> None::cast(Any const& value)
{
    // Success has to be the shared none object, because an empty handle already means that the
    // cast failed.
    return share<Option<None>>(is_none(value) ? g_value_none : nullptr);
}

bool is_none(Any const& value)
{
    // Only a value that stands for another is unwrapped, which takes a reference to it.
    return object_walk::is_indirect(value) ? is_plain_none(unwrap(value)) : is_plain_none(value);
}

} // namespace zelk
