#include "zelk/modules/class_of.h"

#include "zelk/base/recursion_guard.h"
#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Computed.h"
#include "zelk/core/results.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_computed.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/Generic.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/WeakRef.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/ByteArray.h"

#include <optional>

namespace zelk {

using namespace internal;

namespace {

type_descriptor const& handle_of_kind(Any const& value)
{
    switch (object_of(value) ? object_of(value)->type() : ObjectType::NONE) {
    case ObjectType::BOOLEAN: return Boolean::descriptor;
    case ObjectType::BYTE_ARRAY: return ByteArray::descriptor;
    case ObjectType::CALLABLE:
        return is_multimethod(value) ? Multimethod_Generic::descriptor : CppCallable_Generic::descriptor;
    case ObjectType::CLASS: return is_generic_class(value) ? Generic_Generic::descriptor : Class_Generic::descriptor;
    case ObjectType::FLOAT: return Float::descriptor;
    case ObjectType::HASH_MAP: return HashMap_Generic::descriptor;
    case ObjectType::HASH_SET: return HashSet_Generic::descriptor;
    case ObjectType::INTEGER: return Integer::descriptor;
    case ObjectType::LIST: return List_Generic::descriptor;
    case ObjectType::STRING: return String::descriptor;
    case ObjectType::TUPLE: return Tuple_Generic::descriptor;
    case ObjectType::COMPUTED: return Computed_Generic::descriptor;
    case ObjectType::WEAK_REF: return WeakRef_Generic::descriptor;
    case ObjectType::UNDEFINED: return Undefined::descriptor;
    default: return None::descriptor;
    }
}

any_vector types_of_items(Any const& tuple)
{
    recursion_guard const guard(Activity::CONVERT, object_of(tuple));
    any_vector types;
    for (Any const& item : items_of(tuple))
        types.push_back(guard.reentered() ? Any::getType() : Type(class_of(item)));
    return types;
}

/// The Types with which the generic class of a built-in value is instantiated for it.
any_vector parameters_of(Any const& value)
{
    switch (object_of(value)->type()) {
    case ObjectType::CALLABLE: return {object_as<object_value_callable>(value).result_type()};
    case ObjectType::CLASS: return {type_class(object_as<object_value_class>(value))};
    case ObjectType::HASH_MAP: {
        auto const& map = object_as<object_value_hash_map>(value);
        return {map.keys_type(), map.values_type()};
    }
    case ObjectType::HASH_SET: return {object_as<object_value_keyed>(value).keys_type()};
    case ObjectType::LIST: return {object_as<object_value_sequence>(value).elements_type()};
    case ObjectType::TUPLE: return types_of_items(value);
    case ObjectType::COMPUTED: return {object_as<object_value_computed>(value).result_type()};
    case ObjectType::WEAK_REF: return {Type(class_of(value))};
    default: return {};
    }
}

} // namespace

object_value_class& internal::member_class_of(Any const& value)
{
    if (auto const* instance = object_if<object_value_instance>(value))
        return instance->class_value();
    if (auto const* box = object_if<object_value_boxed_base>(value))
        return object_as<object_value_class>(box->boxed_class());
    auto const* integer = object_if<object_value_integer>(value);
    auto* own = integer ? integer->own_class() : nullptr;
    return own ? *own : class_of_handle(handle_of_kind(value));
}

namespace {

/// The class that an instance's getter "__class__" gives, or its own class when it has no such getter; a getter
/// that answers anything but a class is a fault of its class.
Class_Generic claimed_class_of(Any const& claimed)
{
    if (auto type = Class_Generic::cast(claimed))
        return type.unwrap();
    throw bad_option_access(Class_Generic::getType());
}

Class_Generic presented_class(object_value_instance const& instance)
{
    auto const claimed = instance.claimed_class();
    return claimed ? claimed_class_of(*claimed) : share<Class_Generic>(&instance.class_value());
}

} // namespace

Class_Generic raw_class_of(Any const& value)
{
    auto& type = member_class_of(value);
    if (is_kind(value, ObjectType::INSTANCE) || !type.is_generic())
        return share<Class_Generic>(&type);
    return type.instantiate(parameters_of(value)).unwrap();
}

Class_Generic class_of(Any const& value)
{
    Any const plain = unwrap(value);
    if (auto const* instance = object_if<object_value_instance>(plain))
        return presented_class(*instance);
    return raw_class_of(plain);
}

Type type_of(Any const& value)
{
    List<Any> const classes{class_of(value)};
    // A class met again on a cycle changes nothing in the intersection.
    for (object_walk walk(value); walk.to_prototype();)
        classes.append(class_of(*walk));
    return Type::intersection(classes);
}

namespace {

/// What a computed value or a weak reference answers for a class instantiated from Computed or WeakRef, without
/// evaluating the one or looking further than the target of the other; empty when `type` is neither.
std::optional<bool> kind_of_indirection(Any const& value, object_value_class const& type)
{
    auto const* generic = type.parent_generic();
    if (!generic || type.parameter_values().empty())
        return std::nullopt;
    Type const argument = unchecked_cast<Type>(type.parameter_values()[0]);
    if (generic == class_object_of(Computed_Generic::descriptor)) {
        if (auto const* computed = object_if<object_value_computed>(value))
            return computed->source_result_type().conformsTo(argument);
    } else if (generic == class_object_of(WeakRef_Generic::descriptor)) {
        if (auto const* weak = object_if<object_value_weak_ref>(value)) {
            // A reference whose target is gone is a reference of every type.
            Any const target = unwrap(weak->resolve());
            return !object_of(target) || argument.matches(target);
        }
    }
    return std::nullopt;
}

} // namespace

bool kind_of(Any const& value, Class_Generic const& type)
{
    auto const& wanted = object_as<object_value_class>(type);
    object_walk walk(value);
    do {
        // The prototype of an instance is not asked.
        if (auto const* instance = object_if<object_value_instance>(*walk)) {
            if (instance->class_value().is_or_derives_from(wanted))
                return true;
            auto const claimed = instance->claimed_class();
            return claimed && object_as<object_value_class>(claimed_class_of(*claimed)).is_or_derives_from(wanted);
        }
        if (member_class_of(*walk).is_or_derives_from(wanted))
            return true;
        if (auto const answer = kind_of_indirection(*walk, wanted))
            return *answer;
        if (wanted.parent_generic() && raw_class_of(*walk).isAncestor(type))
            return true;
    } while (walk.advance());
    return false;
}

} // namespace zelk
