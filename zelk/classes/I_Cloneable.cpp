#include "zelk/classes/I_Cloneable.h"

#include "zelk/base/recursion_guard.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/WarningID.h"
#include "zelk/logging/log.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_hash_set.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/Importance.h"

#include <algorithm>

namespace zelk {

using namespace internal;

namespace {

enum class Depth : uint8_t { SHARED, CLONED, DEEP };
enum class Fields : uint8_t { ALL, PERSISTENT };

Error error_invalid_object()
{
    return Error("The object is invalid.");
}

Error error_not_copyable(Any const& object, Depth depth)
{
    String const pattern = depth == Depth::DEEP ? "Unable to copy the object: {}." : "Unable to clone the object: {}.";
    return Error(pattern.arg(object));
}

meta_method<I_Cloneable> const& method_for(Depth depth)
{
    return depth == Depth::DEEP ? I_Cloneable::$deepClone : I_Cloneable::$clone;
}

template <class Container>
Any copy_container(Any const& source, Depth depth)
{
    auto const& container = object_as<Container>(source);
    return depth == Depth::DEEP ? Any(container.deepcopy()) : Any(container.copy());
}

/// Copies an object that may hold others, and so may be met again before its copy is done.
Any copy_holder(Any const& source, Depth depth)
{
    recursion_guard const guard(Activity::COPY, object_of(source), &method_for(depth));
    if (guard.reentered())
        return error_not_copyable(source, depth);
    switch (object_of(source)->type()) {
    case ObjectType::HASH_MAP: return copy_container<object_value_hash_map>(source, depth);
    case ObjectType::HASH_SET: return copy_container<object_value_hash_set>(source, depth);
    case ObjectType::LIST: return copy_container<object_value_list>(source, depth);
    case ObjectType::TUPLE: return copy_container<object_value_tuple>(source, depth);
    default: return call_interface_method(method_for(depth), source);
    }
}

Any copy_by_kind(Any const& source, Depth depth)
{
    auto const orRefusal = [&](Any copy) { return object_of(copy) ? copy : error_not_copyable(source, depth); };
    auto const* object = object_of(source);
    switch (object ? object->type() : ObjectType::NONE) {
    case ObjectType::BOOLEAN:
    case ObjectType::BYTE_ARRAY:
    case ObjectType::FLOAT:
    case ObjectType::INTEGER:
    case ObjectType::STRING: return source;
    case ObjectType::CLASS: return depth == Depth::DEEP ? error_invalid_object() : source;
    case ObjectType::CALLABLE: return orRefusal(object_as<object_value_callable>(source).clone());
    case ObjectType::BOXED: return orRefusal(object_as<object_value_boxed_base>(source).clone_value());
    case ObjectType::HASH_MAP:
    case ObjectType::HASH_SET:
    case ObjectType::INSTANCE:
    case ObjectType::LIST:
    case ObjectType::TUPLE: return copy_holder(source, depth);
    default: return error_invalid_object();
    }
}

Result<I_Cloneable> copy_value(Any const& source, Depth depth) noexcept
{
    return unchecked_cast<Result<I_Cloneable>>(errors_as_values([&] { return copy_by_kind(source, depth); }));
}

/// What the copy of `source` is to hold in a field, or an Error.
Any clone_field(Any const& source, meta_field_untyped field, Fields fields, Depth depth)
{
    Any const value = unwrap(source.fieldValue(field));
    if (is_error_result(value))
        return value;
    if (is_plain_none(value))
        return {};
    if (!holds(I_Cloneable::descriptor, value)) {
        bool const plain = fields == Fields::ALL && depth == Depth::CLONED;
        String const pattern =
            plain ? "Field '{}' of '{}' is not cloneable: {}." : "Field '{}' of '{}' is not copyable: {}.";
        return Error(pattern.arg(field.name(), source, value));
    }
    return copy_value(value, depth).resolved();
}

Any copy_fields_of(Any const& source, Fields fields, Depth depth)
{
    auto const* instance = object_if<object_value_instance>(source);
    if (!instance)
        return error_invalid_object();
    Any const presented = depth == Depth::SHARED ? share(&instance->class_value()) : instance->effective_class_value();
    auto& type = object_as<object_value_class>(presented);

    // No instance is made before every field has been copied: its finalizers would see it half done.
    any_vector values;
    for (auto const& field : type.members().fields) {
        if (fields == Fields::PERSISTENT && !field.persistent) {
            values.push_back({});
        } else if (depth == Depth::SHARED) {
            values.push_back(slot_value(source, static_cast<uint32_t>(values.size())));
        } else {
            values.push_back(clone_field(source, field.name, fields, depth));
            if (is_error_result(values.back()))
                return values.back();
        }
    }
    Any copy = unsafe_create_instance(type);
    for (uint32_t index = 0; index < values.size(); ++index)
        set_slot_value(copy, index, std::move(values[index]));
    return copy;
}

Result<I_Cloneable> copy_fields(Any const& source, Fields fields, Depth depth) noexcept
{
    return unchecked_cast<Result<I_Cloneable>>(errors_as_values([&] { return copy_fields_of(source, fields, depth); }));
}

struct default_copy {
    meta_method<I_Cloneable> const& key;
    Result<I_Cloneable> (*function)(I_Cloneable const&);
    char const* doc;
};

constexpr default_copy DEFAULT_COPIES[] = {
    {I_Cloneable::$cloneFields, I_Cloneable::cloneFields,
     "Default implementation to create new instances with copied fields."},
    {I_Cloneable::$clonePersistentFields, I_Cloneable::clonePersistentFields,
     "Default implementation to create new instances with copied persistent fields."},
    {I_Cloneable::$copyFields, I_Cloneable::copyFields,
     "Default implementation to create new instances with copied fields, but without calling 'clone' on child objects."},
    {I_Cloneable::$copyPersistentFields, I_Cloneable::copyPersistentFields,
     "Default implementation to create new instances with copied persistent fields, but without calling 'clone' on child objects."},
    {I_Cloneable::$deepCloneFields, I_Cloneable::deepCloneFields,
     "Default implementation to create new instances with deep copied fields."},
    {I_Cloneable::$deepClonePersistentFields, I_Cloneable::deepClonePersistentFields,
     "Default implementation to create new instances with deep copied persistent fields."},
};

bool is_default_copy(Any const& method)
{
    auto const* callable = object_if<object_value_callable>(method);
    return callable && std::ranges::any_of(DEFAULT_COPIES, [&](default_copy const& copy) {
               Any const closure = make_closure(copy.function);
               return object_as<object_value_callable>(closure).is_same(*callable);
           });
}

/// A copying method that was written for a parent makes an instance of that parent.
Result<None> check_override(object_value_class const& type, meta_method_untyped key, WarningID warning)
{
    auto const* copy = is_warning_enabled(warning) ? type.find_method(key) : nullptr;
    if (!copy || copy->origin == &type || copy->origin == type.parent_generic() || is_default_copy(copy->value))
        return {};
    if (auto const annotated = I_HasAnnotations::cast(copy->value);
        annotated && annotated.unwrap().hasAnnotation("ignoreWarnings"))
        return {};

    String const message = String("[{}] Need to override the '{}' method defined into '{}'.")
                               .arg(type.name(), key.name(), copy->origin->name());
    if (is_warning_enabled(WarningID::WARNING_IS_ERROR))
        return Error(message);
    log_warning(message);
    return {};
}

Result<None> check_overrides(Class_Generic const& defined)
{
    auto const& type = object_as<object_value_class>(defined);
    if (type.members().is_abstract())
        return {};
    ZELK_TRY(check_override(type, I_Cloneable::$clone, WarningID::CLASS_INHERITS_CLONE));
    return check_override(type, I_Cloneable::$deepClone, WarningID::CLASS_INHERITS_DEEP_CLONE);
}

} // namespace

Class<I_Cloneable> const& I_Cloneable::getClass()
{
    return describe_once<I_Cloneable>([](class_builder& type) {
        type.abstract()
            .validator(check_overrides)
            .doc("Interface for objects that can be cloned.\n\n**C++**\n"
                 "It's good idea to add 'copy' and 'deepClone' methods with specialized result type in nested classes.")
            .methods_abstract(abstract_method($clone, "( self ) -> @Self")
                                  .importance(Importance::SECONDARY)
                                  .doc("Creates new copy of an object, shares child objects."),
                              abstract_method($deepClone, "( self ) -> @Self")
                                  .importance(Importance::SECONDARY)
                                  .doc("Creates new object via deep copying of a source object."));
        for (auto const& copy : DEFAULT_COPIES)
            type.methods(
                method(copy.key, copy.function, "obj").independent().importance(Importance::INTERNAL).doc(copy.doc));
    });
}

Result<I_Cloneable> I_Cloneable::clone() const
{
    return copy_value(*this, Depth::CLONED);
}

Result<I_Cloneable> I_Cloneable::deepClone() const
{
    return copy_value(*this, Depth::DEEP);
}

Result<I_Cloneable> I_Cloneable::copyFields(I_Cloneable const& obj)
{
    return copy_fields(obj, Fields::ALL, Depth::SHARED);
}

Result<I_Cloneable> I_Cloneable::copyPersistentFields(I_Cloneable const& obj)
{
    return copy_fields(obj, Fields::PERSISTENT, Depth::SHARED);
}

Result<I_Cloneable> I_Cloneable::cloneFields(I_Cloneable const& obj)
{
    return copy_fields(obj, Fields::ALL, Depth::CLONED);
}

Result<I_Cloneable> I_Cloneable::clonePersistentFields(I_Cloneable const& obj)
{
    return copy_fields(obj, Fields::PERSISTENT, Depth::CLONED);
}

Result<I_Cloneable> I_Cloneable::deepCloneFields(I_Cloneable const& obj)
{
    return copy_fields(obj, Fields::ALL, Depth::DEEP);
}

Result<I_Cloneable> I_Cloneable::deepClonePersistentFields(I_Cloneable const& obj)
{
    return copy_fields(obj, Fields::PERSISTENT, Depth::DEEP);
}

} // namespace zelk
