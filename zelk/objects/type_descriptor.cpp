#include "zelk/objects/type_descriptor.h"

#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/core/handle.h"
#include "zelk/objects/enum_values.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace zelk::internal {
namespace {

using Form = type_descriptor::Form;

small_vector<Type const*, 4> types_of_arguments(type_descriptor const& handle)
{
    small_vector<Type const*, 4> types;
    for (auto const* argument : handle.arguments)
        types.push_back(&type_of_handle(*argument));
    return types;
}

any_vector masks_of_arguments(type_descriptor const& handle)
{
    any_vector masks;
    for (auto const* type : types_of_arguments(handle))
        masks.push_back(*type);
    return masks;
}

[[gnu::always_inline]] inline bool passes_rule(type_descriptor const& handle, Any const& value)
{
    auto const& rule = handle.rule;
    auto const* object = object_of(value);
    if (object && rule.kinds.contains(object->type()))
        return true;
    if (rule.test)
        return rule.test(value);
    if (rule.enum_values != EnumValues::NO_ENUM)
        return is_value_of_enum(value, class_of_handle(handle));
    if (rule.bit.bits() != 0) {
        // Only instances and boxed values have classes that carry bits.
        bool const marked = object && (object->type() == ObjectType::INSTANCE || object->type() == ObjectType::BOXED);
        return marked && has_cast_bit(value, rule.bit);
    }
    return is_kind(value, ObjectType::INSTANCE) && is_instance_of(value, class_of_handle(handle));
}

/// A value whose test throws does not fit: a cast finds nothing in it.
bool fits_arguments(type_descriptor const& handle, Any const& value)
{
    auto const fits = handle.generic->rule.fits;
    if (!fits)
        return true;
    try {
        return fits(value, types_of_arguments(handle));
    } catch (...) {
        return false;
    }
}

Type make_type(type_descriptor const& handle)
{
    // The mask of an enum's class also takes plain numbers or texts.
    if (handle.rule.enum_values != EnumValues::NO_ENUM)
        return enum_type(share<Class<I_Enum>>(&class_of_handle(handle)));
    switch (handle.form) {
    case Form::ANY:
    case Form::SUBSET: return handle.rule.make_type();
    case Form::UNION: {
        Type made = type_union_of_unsafe(masks_of_arguments(handle));
        if (std::string_view(handle.name) != "Union")
            made.rename(handle.name);
        return made;
    }
    default: return type_class(class_of_handle(handle));
    }
}

Type const* keep_type(Type made)
{
    auto const* kept = new Type(std::move(made));
    object_of(*kept)->make_immortal();
    return kept;
}

/// The library and every host that names a union, or another handle made of types or of one value
/// (`Intersection<...>`, `NonEmpty<T>`, `CallableWith<R(Args...)>`, `Literal<V>`, `Boxed<T>`), hold copies of its
/// descriptor of their own, yet all of them are given one Type: the one first made for the same form and name, the
/// same Types of arguments in their order and the same key. A host's Type is then the library's own object, which
/// conformance, comparison and the instantiations made of it find at once. Called under the definition lock.
Type const* shared_type(type_descriptor const& handle)
{
    using identity = std::tuple<Form, std::string, std::vector<object_value const*>, std::string>;
    static auto* const made = new std::map<identity, Type const*>;

    identity key{handle.form, handle.name, {}, handle.rule.key ? handle.rule.key().toStdString() : std::string()};
    for (auto const* type : types_of_arguments(handle))
        std::get<2>(key).push_back(object_of(*type));
    if (auto const found = made->find(key); found != made->end())
        return found->second;
    Type const* const type = keep_type(make_type(handle));
    return made->try_emplace(std::move(key), type).first->second;
}

object_value_class* make_class(type_descriptor const& handle)
{
    if (handle.form == Form::CLASS)
        return object_value_class::create_shell(handle);
    // The generic class keeps its instantiations for good.
    return &object_as<object_value_class>(
        class_of_handle(*handle.generic).instantiate(masks_of_arguments(handle)).unwrap());
}

} // namespace

bool holds(type_descriptor const& handle, Any const& value)
{
    switch (handle.form) {
    case Form::ANY: return true;
    case Form::CLASS:
    case Form::SUBSET: return passes_rule(handle, value);
    case Form::INSTANTIATION: return passes_rule(*handle.generic, value) && fits_arguments(handle, value);
    case Form::UNION:
        return std::ranges::any_of(handle.arguments, [&](auto const* member) { return holds(*member, value); });
    }
    return false;
}

bool try_cast_directly(type_descriptor const& handle, Any const& value, Any& result)
{
    if (handle.find) {
        result = handle.find(value);
        return object_of(result) != nullptr;
    }
    if (handle.rule.enum_values != EnumValues::NO_ENUM) {
        Any found = enum_value_for(value, class_of_handle(handle), handle.rule.enum_values);
        if (!object_of(found))
            return false;
        result = std::move(found);
        return true;
    }
    if (!holds(handle, value))
        return false;
    result = value;
    return true;
}

bool casts_prototype_of(type_descriptor const& handle, Any const& value) noexcept
{
    auto const* object = object_of(value);
    if (!object || !object->has_prototype())
        return false;
    auto const& rule = handle.generic ? handle.generic->rule : handle.rule;
    if (!rule.prototype || (handle.generic && !rule.typed_prototype))
        return false;
    if (rule.prototype_from.bits() && !rule.prototype_from.contains(object->type()))
        return false;
    if (object->type() != ObjectType::INSTANCE)
        return true;
    // Of an instance, a union asks its alternatives, so that an option casts as the handle that it holds.
    if (handle.form == Form::UNION)
        return std::ranges::any_of(handle.arguments,
                                   [&](auto const* member) { return casts_prototype_of(*member, value); });
    bool const classAsSuch = handle.form != Form::SUBSET && !rule.kinds.bits() && !rule.bit.bits() && !rule.test &&
                             rule.enum_values == EnumValues::NO_ENUM;
    return rule.instance_prototype && !classAsSuch;
}

bool cast_course::find(Any const& value, Any& result) const
{
    if (!_narrowed)
        return try_cast_directly(_handle, value, result);
    for (size_t alternative = 0; alternative < _handle.arguments.size(); ++alternative) {
        if (casting(alternative) && holds(*_handle.arguments[alternative], value)) {
            result = value;
            return true;
        }
    }
    return false;
}

bool cast_course::goes_on_past(Any const& value) noexcept
{
    if (!casts_prototype_of(_handle, value))
        return false;
    // A union with a cast of its own keeps to that cast.
    if (_handle.form != Form::UNION || _handle.find || !is_kind(value, ObjectType::INSTANCE))
        return true;
    bool goesOn = false;
    for (size_t alternative = 0; alternative < std::min<size_t>(_handle.arguments.size(), 64); ++alternative) {
        if (casting(alternative) && !casts_prototype_of(*_handle.arguments[alternative], value))
            _going &= ~(uint64_t{1} << alternative);
        goesOn = goesOn || casting(alternative);
    }
    _narrowed = true;
    return goesOn || _handle.arguments.size() > 64;
}

bool try_cast(type_descriptor const& handle, Any const& value, Any& result)
{
    if (handle.find)
        return try_cast_directly(handle, value, result);
    // Most values are held or refused as they are, with nothing to look through and no prototype to try.
    if (handle.rule.enum_values == EnumValues::NO_ENUM && !object_walk::is_indirect(value)) [[likely]] {
        if (holds(handle, value)) {
            result = value;
            return true;
        }
        if (!casts_prototype_of(handle, value))
            return false;
    }
    cast_course course(handle);
    object_walk walk(value);
    do {
        if (course.find(*walk, result))
            return true;
    } while (object_walk::is_indirect(*walk) ? walk.look_through() : course.goes_on_past(*walk) && walk.to_prototype());
    return false;
}

Any cast_value(type_descriptor const& handle, Any const& value)
{
    Any result;
    try_cast(handle, value, result);
    return result;
}

Any matched_value(type_descriptor const& handle, Any const& value)
{
    return type_of_handle(handle).matches(value) ? cast_value(handle, value) : Any();
}

Type const& type_of_handle(type_descriptor const& handle)
{
    auto& cell = handle.state->type;
    void const* type = cell.peek();
    if (!type) [[unlikely]] {
        type = cell.initialize(handle.name, [&]() -> void const* {
            bool const shared = handle.form == Form::UNION || handle.form == Form::SUBSET;
            return shared ? shared_type(handle) : keep_type(make_type(handle));
        });
    }
    return *static_cast<Type const*>(type);
}

object_value_class& class_of_handle(type_descriptor const& handle)
{
    auto& cell = handle.state->shell;
    void const* shell = cell.peek();
    if (!shell) [[unlikely]]
        shell = cell.initialize(handle.name, [&]() -> void const* { return make_class(handle); });
    return *static_cast<object_value_class*>(const_cast<void*>(shell));
}

Any instantiate_handle(type_descriptor const& handle, type_arguments types)
{
    any_vector arguments;
    for (auto const* type : types)
        arguments.push_back(*type);
    return class_of_handle(handle).instantiate(std::move(arguments)).unwrap();
}

object_value* class_object_of(type_descriptor const& handle)
{
    return &class_of_handle(handle);
}

} // namespace zelk::internal
