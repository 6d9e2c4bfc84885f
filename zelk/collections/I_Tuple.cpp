#include "zelk/collections/I_Tuple.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/collections/elements.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

namespace {

/// A tuple is a sequence of the union of its types.
List<Type> union_of_positions(List<Type> const& parameters)
{
    return {type_union_of_unsafe(items_of(parameters))};
}

Result<Option<I_Tuple_Generic>> try_from(Any const& value, Class_Generic const& type)
{
    auto const iterable = I_Iterable_Generic::cast(value);
    if (!iterable)
        return {};
    Any const list = raw_list_value(ZELK_TRY(iterable.unwrap().collect()));
    if (!object_of(list))
        return {};

    any_vector items = object_as<object_value_list>(list).copy_and_load_items();
    auto const& types = object_as<object_value_class>(type).parameter_values();
    if (items.size() != types.size())
        return {};
    for (size_t index = 0; index < items.size(); ++index) {
        auto const wanted = borrow<Type>(types[index]);
        ZELK_TRY(fit_element(items[index], *wanted));
        if (!wanted->matches(items[index]))
            return {};
    }
    return unchecked_cast<Result<Option<I_Tuple_Generic>>>(make_tuple_of(std::move(items)));
}

} // namespace

Generic<I_Tuple_Generic> const& I_Tuple_Generic::getClass()
{
    return describe_once<I_Tuple_Generic>([](class_builder& type) {
        type.name("I_Tuple<...>")
            .abstract()
            .extends<I_Sequence_Generic>()
            .doc("A finite ordered list of elements.")
            .instantiates<I_Sequence_Generic>(union_of_positions)
            .methods(method(Any::$__tryFrom__, try_from).independent());
    });
}

int64_t I_Tuple_Generic::length() const
{
    if (auto const* tuple = object_if<object_value_tuple>(*this))
        return static_cast<int64_t>(tuple->length());
    if (!is_kind(*this, ObjectType::INSTANCE))
        return 0;
    if (!instance_getter_of(*this, $$__length__))
        return I_Sequence_Generic::length().unwrap().value();
    // The getter that the class declares is taken at its word: what is not an Integer itself, a computed value or an
    // Error included, is no length.
    Any const answer = propertyValue($$__length__);
    auto const count = is_kind(answer, ObjectType::COMPUTED) ? Option<Integer>() : Integer::cast(answer);
    return count.unwrap().value();
}

Any I_Tuple_Generic::createInstance(std::initializer_list<Any> items)
{
    return make_tuple_of(items);
}

bool internal::positions_fit(Any const& tuple, type_arguments arguments)
{
    // A length that is no Integer throws, so that the predicate of a Type answers that Error.
    if (borrow<I_Tuple_Generic>(tuple)->size() != arguments.size())
        return false;
    auto const elements = borrow<I_Sequence_Generic>(tuple);
    for (size_t index = 0; index < arguments.size(); ++index) {
        if (!arguments[index]->matches(elements->at(index)))
            return false;
    }
    return true;
}

} // namespace zelk
