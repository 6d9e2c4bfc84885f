/*
 * Builds classes and Types for the integers between two bounds. A new class gets its fields and
 * factory from describe_integer_range and its Type from create_type, which adds a prototype to
 * what make_integer_range_type returns. The Type's predicate object carries the range, and
 * range_of reads it back when Types are compared or their bounds are asked for.
 */
#include "zelk/values/RangedInteger.h"

#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/object_value_ranged_integer_type_predicate.h"
#include "zelk/values/value_class.h"

namespace zelk::internal {
namespace {

std::optional<integer_range> range_of(Type const& type)
{
    Any const predicate = slot_value(type, Type::$_predicate.index);
    // A dynamic_cast of a null pointer gives null, so the one test below covers both a predicate
    // that is no callable and a callable of another class.
    auto const* ranged =
        dynamic_cast<object_value_ranged_integer_type_predicate const*>(object_if<object_value_callable>(predicate));
    return ranged ? std::optional(ranged->range()) : std::nullopt;
}

Type create_type(Class_Generic const& type, Any const& predicateName, integer_range range)
{
    Type mask = make_integer_range_type(type, range.format("RangedInteger<{},{}>"), predicateName, range);
    // Set here and not in make_integer_range_type, which the integer kinds call directly and so
    // without this prototype.
    object_of(mask)->set_prototype(make_closure([range](Any const& value) { return range.from_value(value); }));
    return mask;
}

Class_Generic create_class(integer_range range)
{
    String const name = range.text();
    class_builder type(name.toStdString());
    // The Type refers to its class, so it is made in the validator, which receives the class
    // object.
    return describe_integer_range(type, name, range)
        .validator([name, range](Class_Generic const& made) {
            object_as<object_value_class>(made).set_typemask(create_type(made, name, range));
        })
        .define()
        .unwrap();
}

} // namespace

class_builder& describe_integer_range(class_builder& type, String const& name, integer_range range)
{
    // An Error of the conversion passes through unchanged. An integer outside the range is refused
    // with the source as it was given: for 1 to 10, 5 is returned and 11 gives an Error.
    auto const convert = [range](Any const& source) -> Any {
        Any const integer = convert_or_refuse(Integer::descriptor, source);
        return is_error_result(integer) || range.holds(integer) ? integer : Error::invalidArgument(source);
    };
    // Zero may lie outside the range, as for 5 to 10, so the range supplies the value that both
    // new fields and the factory's default use.
    Integer const initial = range.nearest_to_zero();
    return type.name(name).extends<Integer>().initial_value(initial).factory(
        default_or_converted(name, initial, convert));
}

Type make_integer_range_type(Any const& type, String const& name, Any const& predicateName, integer_range range)
{
    Any const predicate = adopt(new object_value_ranged_integer_type_predicate(range));
    // A predicate name that does not cast to String is replaced by the range's text, such as
    // "[1:10]".
    object_as<object_value_callable>(predicate).rename(String::cast(predicateName).unwrap_or(range.text()));

    Type mask = make_mask(predicate, {type});
    set_slot_value(mask, Type::$_name.index, name);
    // A Type for 1 to 10 conforms to one for 0 to 255. A Type without a ranged predicate has no
    // range to compare and gets false.
    set_slot_value(mask, Type::$_conformed_by.index, make_closure([range](Type const& other) {
                       auto const narrower = range_of(other);
                       return narrower && range.includes(*narrower);
                   }));
    return mask;
}

Class_Generic create_ranged_integer_class(int64_t min, int64_t max)
{
    return create_class({min, max});
}

// Takes uint64_t because a bound above `INT64_MAX`, such as 2^63, has no int64_t value.
Class_Generic create_unsigned_ranged_integer_class(uint64_t min, uint64_t max)
{
    return create_class({min, max});
}

Type create_ranged_integer_type(Class_Generic const& type, Any const& name, int64_t min, int64_t max)
{
    return create_type(type, name, {min, max});
}

Type create_unsigned_ranged_integer_type(Class_Generic const& type, Any const& name, uint64_t min, uint64_t max)
{
    return create_type(type, name, {min, max});
}

int64_t ranged_integer_type_min(Type const& type)
{
    auto const range = range_of(type);
    return range ? range->signed_min() : INT64_MIN;
}

int64_t ranged_integer_type_max(Type const& type)
{
    auto const range = range_of(type);
    return range ? range->signed_max() : INT64_MAX;
}

} // namespace zelk::internal
