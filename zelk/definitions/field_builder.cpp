/*
 * Gathers the type, first value and initializer of a field, and writes them into the slots of a
 * Field on `build`. A type of a basic class brings an empty value along, and `_derivedValue` marks
 * it as such, so that a later type may replace it while a value from `default_value` stays.
 * `default_value`, `initializer` and `starts_empty` each clear what the others set, so the last
 * call decides. A type function is kept as a closure and is called early only where a warning has
 * to compare types.
 */
#include "zelk/definitions/field_builder.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Field.h"
#include "zelk/logging/log.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Type.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"
#include "zelk/values/String.h"
#include "zelk/values/string_builder.h"

#include <span>

namespace zelk::internal {
namespace {

/// A basic class, whose empty value a field of its type starts with when it is given none.
struct basic {
    type_descriptor const* handle;
    type_function type;
    Any (*empty)();
};

std::span<basic const> basics()
{
    // The table holds only addresses and functions, so building it makes no Type and no value. The
    // other functions rely on this to recognise a type that must not be made yet.
    static basic const all[] = {
        {&Boolean::descriptor, &Boolean::getType, [] { return Any(false); }},
        {&Integer::descriptor, &Integer::getType, [] { return Any(0); }},
        {&Float::descriptor, &Float::getType, [] { return Any(0.0); }},
        {&String::descriptor, &String::getType, [] { return Any(String()); }},
        {&ByteArray::descriptor, &ByteArray::getType, [] { return Any(ByteArray()); }},
    };
    return all;
}

/// The empty value of the basic class that `type` stands for; an empty handle for any other type.
Any empty_value_of(Any const& type)
{
    for (auto const& basic : basics()) {
        // Types are compared by object identity, and `basic.type()` makes the Type of each row up
        // to the match. A caller that must not make types yet needs the overload below.
        if (object_of(type) == object_of(basic.type()))
            return basic.empty();
    }
    return {};
}

/// The same for a type that is not made yet, given by its handle class or by its function, neither of which is
/// called. A function taken in another library is not recognised; the class then derives the value when it is defined.
Any empty_value_of(type_descriptor const* handle, type_function function)
{
    for (auto const& basic : basics()) {
        if ((handle && handle == basic.handle) || (function && function == basic.type))
            return basic.empty();
    }
    return {};
}

} // namespace

field_builder::field_builder(field_reference field) : member_builder(field.key)
{
    if (field.type) {
        // The closure keeps a pointer to the handle class and makes the Type only when called. A
        // key declared as an Integer thus starts with 0 and `_derivedValue` true; a handle class
        // that is not basic leaves the value empty and the flag false.
        _type = make_closure([handle = field.type] { return type_of_handle(*handle); });
        _initialValue = empty_value_of(field.type, nullptr);
        _derivedValue = object_of(_initialValue) != nullptr;
    }
    if (field.is_fixed())
        _fixedIndex = field.index;
}

field_builder::field_builder(field_builder const&) = default;

field_builder::field_builder(field_builder&& other) noexcept
    : member_builder(std::move(other)), _type(std::move(other._type)), _initialValue(std::move(other._initialValue)),
      _initializer(std::move(other._initializer)), _fixedIndex(other._fixedIndex), _indexed(other._indexed),
      _derivedValue(other._derivedValue)
{}

field_builder& field_builder::operator=(field_builder const& other)
{
    if (this != &other) {
        member_builder_base::operator=(other);
        _type = other._type;
        _initialValue = other._initialValue;
        _initializer = other._initializer;
        _fixedIndex = other._fixedIndex;
        _indexed = other._indexed;
        _derivedValue = other._derivedValue;
    }
    return *this;
}

field_builder& field_builder::operator=(field_builder&& other)
{
    if (this != &other) {
        member_builder_base::operator=(std::move(other));
        std::swap(_type, other._type);
        std::swap(_initialValue, other._initialValue);
        std::swap(_initializer, other._initializer);
        _fixedIndex = other._fixedIndex;
        _indexed = other._indexed;
        _derivedValue = other._derivedValue;
    }
    return *this;
}

field_builder::~field_builder() = default;

// Only logs; the caller goes on to replace the type in either case.
void field_builder::warn_of_second_type(bool same) const
{
    helpers::log_ident_warning(
        string_builder()
            .append("[field_builder::type] [")
            .append(_name.name())
            .append(same ? "] A type was already specified." : "] An another type was already specified.")
            .build());
}

Any field_builder::given_type() const
{
    // A stored callable is a type function and is called for its Type. A Type, a type text or an
    // empty handle comes back as it is, so the result is not certain to be a Type.
    return is_kind(_type, ObjectType::CALLABLE) ? call_value(_type, {}) : _type;
}

bool field_builder::takes_derived_value() const
{
    // True while no first value was given or the present one was derived. After `default_value(5)`
    // it is false, so a new type keeps the 5. After `starts_empty` the value is empty too, but the
    // none object in `_initializer` keeps a type from bringing one.
    return (!object_of(_initialValue) || _derivedValue) && !is_kind(_initializer, ObjectType::NONE);
}

field_builder& field_builder::type(type_function function)
{
    // Both type functions run here, but only when a type is already there; the first type given is
    // stored uncalled.
    if (object_of(_type))
        warn_of_second_type(object_of(given_type()) == object_of(function()));
    _type = make_closure(function);
    if (takes_derived_value()) {
        // Matched by the function's address alone. `Integer::getType` gives 0 at once; an unknown
        // function gives an empty value and leaves the flag false.
        _initialValue = empty_value_of(nullptr, function);
        _derivedValue = object_of(_initialValue) != nullptr;
    }
    return *this;
}

field_builder& field_builder::type(Any const& type)
{
    bool const isText = is<String>(type);
    auto const mask = isText ? Option<Type>() : Type::cast(type);
    // Only a Type that stands for one class can derive a value or cause a warning. For a text or a
    // failed cast `mask` is empty, and this is false.
    bool const singleClass = mask.has_value() && mask.unwrap().toClass().has_value();
    if (object_of(_type)) {
        // A text is compared only with an earlier text, so one that follows a Type is reported as
        // another type even if it names the same class. An empty text replaces the type silently.
        if (isText && !unchecked_cast<String>(type).isEmpty())
            warn_of_second_type(is<String>(_type) && unchecked_cast<String>(_type) == unchecked_cast<String>(type));
        else if (singleClass)
            warn_of_second_type(object_of(given_type()) == object_of(type));
    }
    // A first value derived from the type goes with it: a text derives none.
    if (takes_derived_value()) {
        // After an Integer type has brought 0, a type text clears that 0 again, since the text may
        // name a class with another empty value.
        _initialValue = singleClass ? empty_value_of(type) : Any();
        _derivedValue = object_of(_initialValue) != nullptr;
    }
    _type = type;
    return *this;
}

field_builder& field_builder::default_value(Any const& value)
{
    // For a Type or a text, `_initialValue` already holds all that can be derived now. Otherwise
    // the type may be a function that was not recognised, which is called here to learn its empty
    // value for the warning.
    Any const present =
        object_of(_initialValue) || is<Type>(_type) || is<String>(_type) ? _initialValue : empty_value_of(given_type());
    if (object_of(present) && present == value) {
        helpers::log_ident_warning(string_builder()
                                       .append("[field_builder::default_value] [")
                                       .append(_name.name())
                                       .append("] No need to specify a default value.")
                                       .build());
    }
    // Stored even after the warning. Clearing the flag is what protects the value from a later
    // `type`, also when it equals the derived one.
    _initialValue = value;
    _derivedValue = false;
    _initializer = {};
    return *this;
}

field_builder& field_builder::initializer(function_argument const& function)
{
    _initializer = function.callable();
    _initialValue = {};
    _derivedValue = false;
    return *this;
}

field_builder& field_builder::starts_empty()
{
    // The none object is a real object, unlike an empty handle, which would mean that no
    // initializer was given.
    _initializer = share(g_value_none);
    _initialValue = {};
    _derivedValue = false;
    return *this;
}

field_builder& field_builder::fixed_index(uint32_t index) noexcept
{
    _fixedIndex = index;
    return *this;
}

field_builder& field_builder::indexed() noexcept
{
    _indexed = true;
    return *this;
}

Field field_builder::build() const
{
    // Reads the builder without changing it, so it can be called repeatedly; each Field gets its
    // own annotations map. Empty handles are written as they are, and nothing is checked here.
    Field field;
    set_slot_value(field, Field::$_type.index, _type);
    set_slot_value(field, Field::$_doc.index, _doc);
    set_slot_value(field, Field::$_annotations.index, copied_annotations());
    set_slot_value(field, Field::$_initialValue.index, _initialValue);
    set_slot_value(field, Field::$_initializer.index, _initializer);
    set_slot_value(field, Field::$_indexed.index, _indexed);
    // Without a fixed index the slot is left as the new Field has it, so that no index can be told
    // from index 0.
    if (_fixedIndex)
        set_slot_value(field, Field::$_fixedIndex.index, *_fixedIndex);
    return field;
}

Any field_builder::entry_item() const
{
    // Each call builds another Field. The name travels beside it in the tuple, as `build` stores
    // no name in the Field.
    return make_tuple_of({_name.name(), build()});
}

} // namespace zelk::internal
