#include "zelk/callables/closure.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/core/BadArgument.h"
#include "zelk/modules/coerce.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/Type.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zelk::internal {
namespace {

/// Whether the handle stands for objects of built-in kinds, which an instance is only when its own class derives
/// from the handle's: one that merely claims that class through "__class__" is read wrongly by native code.
bool refuses_claimed_class(type_descriptor const& handle, Any const& found)
{
    auto const& rule = handle.rule;
    if (!is_kind(found, ObjectType::INSTANCE) || rule.kinds.bits() == 0 || rule.test || rule.bit.bits() == 0)
        return false;
    return !object_as<object_value_instance>(found).class_value().carries(rule.bit);
}

bool of_the_kind(type_descriptor const& handle, Any const& found)
{
    return !refuses_claimed_class(handle, found);
}

/// The one kind of callable behind all native functions. A copy of the target follows it in its allocation.
class object_value_closure final : public object_value_callable {
public:
    static object_value_closure* create(native_signature const& signature, void const* target)
    {
        return new (trailing_bytes{signature.size}) object_value_closure(signature, target);
    }

    Any call(Arguments arguments) const override
    {
        if (arguments.size() == _fixedCount && all_pass_at_once(arguments)) [[likely]]
            return _invoke(target(), arguments.pointers().data());
        return call_otherwise(arguments);
    }

    int32_t parameter_count() const override { return static_cast<int32_t>(parameters().size()); }
    Type result_type() const override { return type_of_handle(*result_descriptor()); }
    type_descriptor const* result_descriptor() const override { return _signature.types.front(); }
    bool has_variadic_parameters() const override { return _variadic; }
    bool is_method_pointer() const override { return _signature.target == native_signature::Target::HANDLE_MEMBER; }

    void const* as_pointer() const override
    {
        if (!is_plain_function())
            return target();
        void const* function = nullptr;
        std::memcpy(&function, target(), sizeof(function));
        return function;
    }
    Any clone() const override { return finish_clone(create(_signature, target())); }

    any_vector generate_signature(any_vector*) const override
    {
        any_vector types;
        for (auto const* handle : _signature.types)
            types.push_back(type_of_handle(*handle));
        return types;
    }

    bool is_same(object_value_callable const& other) const override
    {
        auto const* closure = dynamic_cast<object_value_closure const*>(&other);
        return closure && is_plain_function() && closure->is_plain_function() && as_pointer() == closure->as_pointer();
    }

private:
    /// The call that a short or long list, a pack or an argument to convert needs. It is kept apart, so that the
    /// common call takes no frame of its own.
    [[gnu::noinline]] Any call_otherwise(Arguments arguments) const
    {
        if (_variadic)
            return call_variadic(arguments);
        if (arguments.size() != parameters().size())
            return call_with_defaults(arguments);
        for (size_t index = 0; index < arguments.size(); ++index) {
            if (!passes_as_it_is(*parameters()[index], arguments[index]))
                return convert_and_invoke(arguments);
        }
        return _signature.invoke(target(), arguments.pointers().data());
    }

    object_value_closure(native_signature const& signature, void const* source)
        : _signature(signature),
          _variadic(!parameters().empty() && parameters().back()->generic == &Ellipsis_Generic::descriptor),
          _fixedCount(_variadic ? SIZE_MAX : parameters().size()), _parameters(parameters().data()),
          _invoke(signature.invoke)
    {
        if (signature.copy)
            signature.copy(target(), source);
        else
            std::memcpy(target(), source, signature.size);
    }

    ~object_value_closure() override { destroy_target(); }

    void release_contents() noexcept override
    {
        object_value_callable::release_contents();
        destroy_target();
    }

    void destroy_target() noexcept
    {
        if (!std::exchange(_targetDestroyed, true) && _signature.destroy)
            _signature.destroy(target());
    }

    void* target() const noexcept { return const_cast<object_value_closure*>(this) + 1; }
    bool is_plain_function() const noexcept { return _signature.target == native_signature::Target::FUNCTION; }
    std::span<type_descriptor const* const> parameters() const noexcept { return _signature.types.subspan(1); }

    /// The common case, decided without running foreign code; a false answer leaves it to `convert_argument`.
    static bool passes_as_it_is(type_descriptor const& parameter, Any const& value)
    {
        return passes_at_once(parameter, value) ||
               (!parameter.generic && holds(parameter, value) && of_the_kind(parameter, value));
    }

    /// Whether every argument passes as it is, by a test that calls nothing.
    bool all_pass_at_once(Arguments arguments) const noexcept
    {
        for (size_t index = 0; index < arguments.size(); ++index) {
            if (!passes_at_once(*_parameters[index], arguments[index]))
                return false;
        }
        return true;
    }

    /// A value of one of the parameter's kinds, or an instance of the parameter's very class.
    static bool passes_at_once(type_descriptor const& parameter, Any const& value) noexcept
    {
        // An Any takes every value as it is, an empty handle among them.
        if (parameter.form == type_descriptor::Form::ANY)
            return true;
        auto const* object = object_of(value);
        return object && (parameter.rule.kinds.contains(object->type()) || is_instance_of_own_class(parameter, object));
    }

    /// Whether `object` is an instance of the very class of the handle, which such a handle always holds unless its
    /// rule tests values in its own way: the receiver of a member function, mostly.
    static bool is_instance_of_own_class(type_descriptor const& parameter, object_value const* object) noexcept
    {
        return object && object->type() == ObjectType::INSTANCE && parameter.form == type_descriptor::Form::CLASS &&
               !parameter.rule.test && parameter.rule.enum_values == EnumValues::NO_ENUM &&
               static_cast<object_value_instance const*>(object)->class_value().handle() == &parameter;
    }

    /// Converts from the last argument to the first, so the Error is that of the last bad one.
    [[gnu::noinline]] Any convert_and_invoke(Arguments arguments) const
    {
        Any converted[MAX_ARGUMENTS];
        Any const* pointers[MAX_ARGUMENTS];
        for (size_t index = arguments.size(); index-- > 0;) {
            if (!convert_argument(*parameters()[index], arguments[index], converted[index]))
                return converted[index];
            pointers[index] = &converted[index];
        }
        return _signature.invoke(target(), pointers);
    }

    [[gnu::noinline]] Any call_variadic(Arguments arguments) const
    {
        size_t const fixed = parameters().size() - 1;
        small_vector<Any const*, MAX_ARGUMENTS> all(arguments.pointers().first(std::min(fixed, arguments.size())));
        any_vector const stored = all.size() < fixed ? defaults() : any_vector();
        if (all.size() + stored.size() < fixed || arguments.size() > MAX_ARGUMENTS)
            return error_arguments_count(arguments.size());
        for (Any const& value : std::span(stored).last(fixed - all.size()))
            all.push_back(&value);

        // The items of an untyped pack are stored as they come; the others are of the element type or coerced to it.
        // An Error that is no such item is the call's result, as it is for a fixed parameter.
        auto const& element = *parameters().back()->arguments.front();
        Type const& type = type_of_handle(element);
        bool const untyped = &element == &Any::descriptor;
        size_t const rest = arguments.size() > fixed ? arguments.size() - fixed : 0;
        Any const pack = create_ellipsis(type, rest);
        try {
            for (size_t index = 0; index < rest; ++index) {
                auto const at = static_cast<int32_t>(index);
                Any const& item = arguments[fixed + index];
                if (untyped)
                    assign_ellipsis_item(at, pack, item);
                else if (is_error_result(item) && !type.matches(item))
                    return item;
                else
                    assign_ellipsis_item(at, pack, item, type);
            }
        } catch (...) {
            return Error::fromCurrentException();
        }
        all.push_back(&pack);
        return convert_and_invoke({all.data(), all.size()});
    }

    native_signature const& _signature;
    bool const _variadic;
    /// The count of arguments that the common call takes, one that no call has for a pack.
    size_t const _fixedCount;
    /// The signature's parameters and thunk, read here by the common call with no step through the signature.
    type_descriptor const* const* const _parameters;
    Any (*const _invoke)(void const* target, Any const* const* arguments);
    bool _targetDestroyed = false;
};

} // namespace

Any make_closure_object(native_signature const& signature, void const* target)
{
    return adopt(object_value_closure::create(signature, target));
}

Any function_argument::callable() const
{
    return _signature ? make_closure_object(*_signature, _target) : *static_cast<Any const*>(_target);
}

bool convert_argument(type_descriptor const& parameter, Any const& value, Any& result)
{
    // The cast of the argument, then the cast of its prototype, which is tried whatever the cast says of it. The
    // search for an Error shares the walk, so that each computed value on the way is evaluated once, and goes on along
    // the prototypes where the casts stop, as Error's own cast does.
    Any error;
    cast_course course(parameter);
    object_walk walk(value);
    bool ownPrototype = true;
    bool casting = true;
    do {
        if (casting && course.find(*walk, result) && of_the_kind(parameter, result))
            return true;
        if (!object_of(error) && is_error_result(*walk))
            error = *walk;
        if (casting && !object_walk::is_indirect(*walk)) {
            bool const own = std::exchange(ownPrototype, false);
            casting = own || course.goes_on_past(*walk);
        }
        if (!casting && object_of(error))
            break;
    } while (walk.advance());
    if (object_of(error)) {
        result = std::move(error);
        return false;
    }

    Type const& expected = type_of_handle(parameter);
    // A union with a cast of its own takes what that cast finds and nothing that its alternatives would coerce.
    if (parameter.find) {
        result = BadArgument(expected, value);
        return false;
    }
    Any const coerced = coerce(value, expected);
    if (!is_error_result(coerced) && try_cast(parameter, coerced, result) && of_the_kind(parameter, result))
        return true;
    result = BadArgument(expected, value);
    return false;
}

} // namespace zelk::internal
