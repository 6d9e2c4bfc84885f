/*
 * Collects what describes a method (its function, signature, defaults and flags) and writes it
 * onto a callable object in one final step. The setters only store values in the builder and
 * return it for chaining, so their order matters only where two of them set the same field.
 * `to_method` then applies everything to the callable that the builder holds, and
 * `register_function` publishes the result under a path.
 */
#include "zelk/internal/method_builder.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/core/Error.h"
#include "zelk/internal/object_value_callable_abstract.h"
#include "zelk/internal/object_value_callable_constant.h"
#include "zelk/internal/object_value_hash_map.h"
#include "zelk/internal/object_value_tuple.h"
#include "zelk/logging/log.h"
#include "zelk/modules/registry.h"

namespace zelk::internal {

method_builder::method_builder(meta_method_untyped name, function_argument const& function, std::string_view text)
    : member_builder(name), _function(function.callable())
{
    signature(text);
}

// Starts from an abstract callable that knows only its result type; `reads`, `writes` or `value`
// may still replace it.
method_builder::method_builder(meta_method_untyped name, type_descriptor const& result, std::string_view text)
    : member_builder(name), _function(adopt(new object_value_callable_abstract(result)))
{
    signature(text);
}

method_builder::method_builder(method_builder const&) = default;
method_builder::~method_builder() = default;

method_builder& method_builder::signature(std::string_view text)
{
    // Empty text is stored as null, which drops an earlier signature and makes `to_method` leave
    // the callable's own attribute alone.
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

method_builder& method_builder::assign_defaults(std::initializer_list<Any> values)
{
    _defaults = make_tuple_of(values);
    return *this;
}

I_Callable_Generic method_builder::to_method() const
{
    using Attribute = object_value_callable::Attribute;
    // Checked before anything is written, so a function of another kind throws with nothing
    // changed. What follows alters the held object itself, not a copy.
    auto* callable = object_if<object_value_callable>(_function);
    if (!callable)
        throw Error::invalidArgument(_function);

    if (auto const* annotations = object_if<object_value_hash_map>(_annotations)) {
        for (auto const& [name, value] : annotations->copy_pairs_unsafe())
            callable->set_annotation(*borrow<String>(name), value);
    }
    if (object_of(_doc))
        callable->set_attribute(Attribute::DOC, _doc);
    if (_importance)
        callable->set_importance(*_importance);
    // Unlike the optional settings around it, this overwrites the callable's flag even when
    // `independent` was not called.
    callable->set_independent(_independent);

    // Must come before the rename, which loses the old name. A callable named "size" built as
    // "length" is logged, yet still becomes "length".
    if (String const given = callable->name(); !given.isEmpty() && given != _name.name())
        log_error(String("[method_builder::operator I_Callable] The source function already has another name: {}.")
                      .arg(given));
    callable->rename(_name.name());

    if (object_of(_defaults))
        callable->set_defaults(items_of(_defaults));
    if (object_of(_signature))
        callable->set_attribute(Attribute::SIGNATURE, _signature);
    return unchecked_cast<I_Callable_Generic>(_function);
}

void register_function(char const* path, method_builder const& function)
{
    auto const callable = function.to_method();
    register_function(path, borrow<I_HasName>(callable)->name(), callable);
}

} // namespace zelk::internal
