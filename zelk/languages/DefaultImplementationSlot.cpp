#include "zelk/languages/DefaultImplementationSlot.h"

#include "zelk/classes/Class.h"
#include "zelk/classes/I_Language.h"
#include "zelk/classes/Property.h"
#include "zelk/classes/describe.h"
#include "zelk/core/Error.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/objects/call.h"
#include "zelk/types/None.h"
#include "zelk/types/Untyped.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/string_builder.h"

#include <mutex>
#include <string>
#include <utility>

namespace zelk::internal {

namespace {

/// The keys of the forwarded methods, in the order of `Method`.
constexpr declared_key<MemberKind::METHOD> const* FORWARDED[] = {
    &I_Language::$evaluate, &I_Language::$evaluateExpression, &I_Language::$resolve};

constinit meta_property<Any> const DEFAULT_IMPLEMENTATION{"defaultImplementation"};

bool has_scope(Any const& scope)
{
    return object_of(scope) && !is<None>(scope);
}

/// Whether `found` is a member of the class's own: not nothing, nor the None object, nor `inherited`, the bridge's.
bool is_own(Any const& found, Any const& inherited)
{
    return object_of(found) && !is<None>(found) && object_of(found) != object_of(inherited);
}

Any getter_of(Option<Property> const& property)
{
    return property ? Any(property.unwrap().getter()) : Any();
}

Any method_of(Class_Generic const& type, meta_method_untyped key)
{
    auto found = type.definedMethod(key);
    return found ? Any(std::move(found).unwrap()) : Any();
}

/// A bridge's evaluation as a native function of the code and the scope.
auto forwarding(DefaultImplementationSlot const& slot, DefaultImplementationSlot::Method method)
{
    return [&slot, method](String const& code, Option<EvaluationScope> const& scope) -> Untyped {
        return slot.forward(method, code, scope);
    };
}

std::string text(char const* before, char const* middle, char const* after)
{
    return std::string(before).append(middle).append(after);
}

} // namespace

bool DefaultImplementationSlot::canEvaluate() const
{
    std::lock_guard const lock(_lock);
    return _canEvaluate;
}

Option<Class_Generic> DefaultImplementationSlot::implementation() const
{
    object_value* held = nullptr;
    {
        std::lock_guard const lock(_lock);
        held = _implementation;
        if (held)
            held->retain();
    }
    if (!held)
        return None();
    return zelk::internal::adopt<Class_Generic>(held);
}

void DefaultImplementationSlot::set(Class_Generic const& type)
{
    auto const bridge = unchecked_cast<Class_Generic>(class_builder::described_class(_bridge));

    bool canEvaluate = false;
    auto const property = type.definedProperty(I_Language::$$canEvaluate);
    if (is_own(getter_of(property), getter_of(bridge.definedProperty(I_Language::$$canEvaluate)))) {
        auto const answer = Boolean::cast(property.unwrap().getValue(type));
        canEvaluate = answer.has_value() && answer.unwrap().value();
    }

    Any methods[std::size(FORWARDED)];
    size_t const count = _forwardsResolve ? std::size(FORWARDED) : static_cast<size_t>(Method::RESOLVE);
    for (size_t index = 0; index < count; ++index) {
        Any found = method_of(type, *FORWARDED[index]);
        if (is_own(found, method_of(bridge, *FORWARDED[index])))
            methods[index] = std::move(found);
    }

    object_value* const implementation = detach(Any(type));
    Any replaced[std::size(FORWARDED) + 1];
    {
        std::lock_guard const lock(_lock);
        replaced[0] = zelk::internal::adopt(std::exchange(_implementation, implementation));
        _canEvaluate = canEvaluate;
        for (size_t index = 0; index < std::size(FORWARDED); ++index)
            replaced[index + 1] =
                zelk::internal::adopt(std::exchange(_methods[index], detach(std::move(methods[index]))));
    }
    // What was replaced is released here, after unlocking, as a release may run foreign code.
}

void DefaultImplementationSlot::adopt(Class_Generic const& type)
{
    if (type.name() != _bridge.name && !implementation())
        set(type);
}

Any DefaultImplementationSlot::method_copy(Method method) const
{
    std::lock_guard const lock(_lock);
    return share(_methods[static_cast<size_t>(method)]);
}

Result<Untyped> DefaultImplementationSlot::no_implementation() const
{
    return Error(string_builder("No default ", _bridge.name).append(" implementation set.").build());
}

Result<Untyped> DefaultImplementationSlot::forward(Method method, String const& code, Any const& scope) const
{
    Any const callable = method_copy(method);
    if (!object_of(callable))
        return no_implementation();
    // Whatever the method answers is handed back: a value, a computed value or an Error.
    return unchecked_cast<Result<Untyped>>(has_scope(scope) ? call_with(callable, code, scope)
                                                            : call_with(callable, code));
}

void DefaultImplementationSlot::describe(class_builder& bridge, bridge_functions const& functions) const
{
    auto const canEvaluate = [this] { return DefaultImplementationSlot::canEvaluate(); };
    String const language(_language);

    bridge.extends<I_Language>()
        .module(_module)
        .validator(functions.validator)
        .override_methods<I_Language>(
            method(I_Language::$evaluate, forwarding(*this, Method::EVALUATE), "code, scope")
                .independent()
                .defaults(None()),
            method(I_Language::$evaluateExpression, forwarding(*this, Method::EVALUATE_EXPRESSION), "code, scope")
                .independent()
                .defaults(None()))
        .methods(method(Any::$__init__, functions.instance).independent())
        .override_properties<I_HasName>(property(I_HasName::$$name).value(language))
        .override_properties<I_Language>(property(I_Language::$$canEvaluate).getter(canEvaluate),
                                         property(I_Language::$$family).value(I_Language::Family::fromString(language)),
                                         property(I_Language::$$instance).getter(functions.instance))
        .properties(property(DEFAULT_IMPLEMENTATION)
                        .getter(functions.defaultImplementation)
                        .setter(functions.setDefaultImplementation)
                        .doc(text("The default implementation of the ", _language, " language.")));
    if (_forwardsResolve) {
        auto const resolve = [this](String const& path) -> Untyped { return forward(Method::RESOLVE, path); };
        bridge.override_methods<I_Language>(method(I_Language::$resolve, resolve, "path").independent());
    }
}

void DefaultImplementationSlot::register_module_doc() const
{
    register_property(_module,
                      property<String>("doc").value(result_text(text("Interface to ", _language, " language."))));
}

void DefaultImplementationSlot::register_module_functions() const
{
    register_function(_module, method("evaluate", forwarding(*this, Method::EVALUATE), "code, scope")
                                   .defaults(None())
                                   .doc(text("Evaluates ", _language, " code.")));
    register_function(_module, method("evaluate_expr", forwarding(*this, Method::EVALUATE_EXPRESSION), "code, scope")
                                   .defaults(None())
                                   .doc(text("Evaluates ", _language, " expression.")));
}

} // namespace zelk::internal
