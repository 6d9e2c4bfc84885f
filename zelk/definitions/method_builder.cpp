#include "zelk/definitions/method_builder.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/Property.h"
#include "zelk/core/Error.h"
#include "zelk/logging/log.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/enum_values.h"
#include "zelk/objects/object_value_callable_abstract.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Importance.h"

namespace zelk::internal {

method_builder::method_builder(meta_method_untyped name, function_argument const& function, std::string_view text)
    : member_builder(name), _function(function.callable())
{
    signature(text);
}

method_builder::method_builder(meta_method_untyped name, type_descriptor const& result, std::string_view text)
    : member_builder(name), _function(create_abstract_function(result))
{
    signature(text);
}

method_builder::method_builder(method_builder const&) = default;

method_builder::method_builder(method_builder&& other) noexcept
    : member_builder(std::move(other)), _function(std::move(other._function)), _signature(std::move(other._signature)),
      _defaults(std::move(other._defaults)), _independent(other._independent)
{}

method_builder& method_builder::operator=(method_builder const& other)
{
    if (this != &other) {
        member_builder_base::operator=(other);
        _function = other._function;
        _signature = other._signature;
        _defaults = other._defaults;
        _independent = other._independent;
    }
    return *this;
}

method_builder& method_builder::operator=(method_builder&& other)
{
    if (this != &other) {
        member_builder_base::operator=(std::move(other));
        std::swap(_function, other._function);
        std::swap(_signature, other._signature);
        _defaults = std::exchange(other._defaults, Any());
        _independent = other._independent;
    }
    return *this;
}

method_builder::~method_builder() = default;

method_builder& method_builder::signature(std::string_view text)
{
    _signature = text.empty() ? Any() : Any(text);
    return *this;
}

method_builder& method_builder::independent() noexcept
{
    _independent = true;
    return *this;
}

method_builder& method_builder::reads(field_reference field)
{
    _function = make_field_getter(field);
    return *this;
}

method_builder& method_builder::writes(field_reference field)
{
    _function = make_field_setter(field);
    return *this;
}

method_builder& method_builder::value(Any const& constant)
{
    _function = make_constant_callable(constant);
    return *this;
}

method_builder& method_builder::notifies()
{
    _function = create_notify_call_function(_name.name());
    return *this;
}

method_builder& method_builder::assign_defaults(std::initializer_list<Any> values)
{
    _defaults = make_tuple_of(values);
    return *this;
}

namespace {

constexpr char const* UNABLE_TO_UPDATE_DOC =
    "[method_builder::operator I_Callable] Unable to update documentation of the source function.";
constexpr char const* UNABLE_TO_UPDATE_DEFAULTS =
    "[method_builder::operator I_Callable] Unable to update optional parameters of the source function.";
constexpr char const* UNABLE_TO_UPDATE_SIGNATURE =
    "[method_builder::operator I_Callable] Unable to update signature of the source function.";

/// Whether `target` has the property with a setter.
bool can_set(Any const& target, meta_property_untyped key)
{
    auto const property = property_of(target, key);
    return property && property.unwrap().setter().has_value();
}

} // namespace

void method_builder::decorate(object_value_callable& callable) const
{
    if (object_of(_doc))
        callable.set_doc(unchecked_cast<String>(_doc));
    if (_importance)
        callable.set_importance(*_importance);
    callable.set_independent(_independent);

    if (String const given = callable.name(); !given.isEmpty() && given != _name.name())
        log_error(String("[method_builder::operator I_Callable] The source function already has another name: {}.")
                      .arg(given));
    callable.rename(_name.name());

    if (object_of(_defaults))
        callable.set_defaults(items_of(_defaults));
    if (object_of(_signature))
        callable.set_signature_stored_unsafe(_signature);
}

void method_builder::decorate(Any const& target) const
{
    if (object_of(_doc)) {
        auto const documented = I_HasDoc::cast(target);
        bool const same = documented && documented.unwrap().doc() == unchecked_cast<String>(_doc);
        if (!same && documented && can_set(target, I_HasDoc::$$doc))
            target.setPropertyValue(I_HasDoc::$$doc, _doc);
        else if (!same)
            log_assert_error(UNABLE_TO_UPDATE_DOC);
    }
    if (_importance)
        target.setPropertyValue(I_Callable_Generic::$$importance,
                                make_enum_instance(class_of_handle(Importance::descriptor), *_importance));
    if (can_set(target, I_Callable_Generic::$$isIndependent))
        target.setPropertyValue(I_Callable_Generic::$$isIndependent, _independent);

    auto const named = I_HasName::cast(target);
    bool const same = named && named.unwrap().name() == _name.name();
    if (!same && named && can_set(target, I_HasName::$$name))
        target.setPropertyValue(I_HasName::$$name, _name.name());
    else if (!same)
        object_of(target)->insert_property_value_unsafe(I_HasName::$$name, _name.name());

    if (object_of(_defaults))
        log_assert_error(UNABLE_TO_UPDATE_DEFAULTS);
    if (object_of(_signature))
        log_assert_error(UNABLE_TO_UPDATE_SIGNATURE);
}

I_Callable_Generic method_builder::to_method() const
{
    if (!object_of(_function))
        throw Error::invalidArgument(_function);
    auto const annotated = I_HasAnnotations::cast(_function);
    if (auto const* annotations = object_if<object_value_hash_map>(_annotations); annotations && annotated) {
        for (auto const& [name, value] : annotations->copy_pairs_unsafe())
            annotated.unwrap().setAnnotation(*borrow<String>(name), value);
    }
    if (auto* callable = object_if<object_value_callable>(_function))
        decorate(*callable);
    else
        decorate(_function);
    return unchecked_cast<I_Callable_Generic>(_function);
}

void register_function(char const* path, method_builder const& function)
{
    // A class keeps the name it was defined with, so the builder's name is the one to register under.
    register_function(path, function._name.name(), function.to_method());
}

} // namespace zelk::internal
