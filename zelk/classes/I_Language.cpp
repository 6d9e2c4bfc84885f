#include "zelk/classes/I_Language.h"

#include "zelk/callables/Signature.h"
#include "zelk/classes/I_Symbol.h"
#include "zelk/classes/Property.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/qualname.h"
#include "zelk/types/None.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/describe_enum.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Integer.h"

namespace zelk {

using namespace internal;

namespace {

// The defaults of the members that a language need not override.

List<Error> no_diagnostics(String const&, Option<EvaluationScope> const&)
{
    return List<Error>();
}

Option<I_Symbol> no_symbol(String const&, EvaluationScope const&, Integer const&)
{
    return None();
}

Untyped nothing_resolved(String const&)
{
    return Untyped();
}

String zelk_type_name(Type const& type)
{
    return qualname(type);
}

String zelk_signature(Signature const& signature)
{
    return signature.toString();
}

I_Sequence<I_Symbol> no_completions(String const&, EvaluationScope const&, Option<Integer> const&)
{
    return List<I_Symbol>();
}

Option<String> no_built_in_name(Type const&)
{
    return None();
}

bool same_language(Any const& language, Any const& other)
{
    return object_of(class_of(language)) == object_of(class_of(other));
}

/// One class is one language; any other two are ordered by their identities.
Ordering compare_languages(Any const& language, Any const& other)
{
    if (is_same(class_of(other), class_of(language)))
        return Ordering::EQUAL;
    return Ordering::fromSign(object_id(language) - object_id(other));
}

/// Calls the method of the language. A missing one, or one whose declared result does not conform to `R`, throws
/// `bad_option_access` for a callable of that result; an untyped `R` accepts any declared result.
template <class R>
Any call_language(Any const& language, meta_method<R> const& key, Arguments arguments)
{
    constexpr bool untyped = std::is_same_v<R, Untyped>;
    auto const method = method_of(language, key);
    if (!method || is<None>(method.unwrap()) || (!untyped && !result_conforms(method.unwrap(), R::descriptor))) {
        if constexpr (untyped)
            throw bad_option_access(I_Callable_Generic::getTypeUntyped());
        else
            throw bad_option_access(type_of_handle(I_Callable<R>::descriptor));
    }
    return call_member(method.unwrap(), language, arguments);
}

/// `outcome` read as a result of `R` once computed values have settled, or `fallback` for an Error: a value of another
/// type gives its cast Error, and an Error is found up the prototypes of the answer too.
template <class R>
R settled_or(Any const& outcome, R const& fallback)
{
    Any const value = resolve_lazy_result(R::descriptor, result_cast(R::descriptor, outcome));
    return is_error_result(value) ? fallback : unchecked_cast<R>(value);
}

/// The "look up, call, wait, fall back" of the wrappers with a fallback.
template <class R, class... Values>
R ask_or(Any const& language, meta_method<R> const& key, R const& fallback, Values const&... values)
{
    return settled_or(call_language(language, key, argument_array(as_argument(values)...)), fallback);
}

template <class R>
R read_or(Any const& language, meta_property<R> const& key, R const& fallback)
{
    return settled_or(Any(language.propertyValue(key)), fallback);
}

} // namespace

Class<I_Language::Family> const& I_Language::Family::getClass()
{
    return describe_string_enum<Family>({CXX, JAVASCRIPT, PYTHON, SQL},
                                        [](auto& family) { family.doc("Language family."); });
}

Class<I_Language> const& I_Language::getClass()
{
    return describe_once<I_Language>([](class_builder& type) {
        type.abstract()
            .extends<I_HasName, I_Immutable, I_RuntimeOnly>()
            .doc("Interface for programming languages.")
            .methods_abstract(
                abstract_method($toCode, "( value: Any ) -> String")
                    .independent()
                    .doc("Generates code to create a value."),
                abstract_method($evaluateExpression, "( expr: String, scope: EvaluationScope? = none ) -> Untyped")
                    .independent()
                    .doc("Evaluates expression."),
                abstract_method($evaluate, "( code: String, scope: EvaluationScope? = none ) -> Untyped")
                    .independent()
                    .doc("Evaluates code."))
            .methods(
                method(Any::$__compare__, compare_languages, "language, other"),
                method(Any::$__isSame__, same_language, "language, other"),
                method($builtInTypeName, no_built_in_name, "type")
                    .independent()
                    .doc("Returns native name of a builtin type if the language has it."),
                // "I_Symbol" belongs to no module, so a signature text could not name it.
                method($completions, no_completions, "text, scope, position")
                    .independent()
                    .defaults(None())
                    .doc("Returns autocompletion variants."),
                method($nativeSignature, zelk_signature, "( signature: Signature ) -> String")
                    .independent()
                    .doc("Returns native signature representation."),
                method($nativeTypeName, zelk_type_name, "type").independent().doc("Returns native name of a type."),
                method($resolve, nothing_resolved, "path")
                    .independent()
                    .doc("Resolves a qualified name path to a value."),
                method($symbolAt, no_symbol, "text, scope, position")
                    .independent()
                    .doc("Returns symbol at specified position."),
                method($validate, no_diagnostics, "( code: String, scope: EvaluationScope? = none ) -> List<Error>")
                    .independent()
                    .defaults(None())
                    .doc("Returns validation diagnostics without executing code."))
            .properties(property($$canValidate)
                            .value(false)
                            .doc("TRUE if the language frontend can validate code without executing it."))
            .properties_abstract(property($$canEvaluate).doc("TRUE if the language frontend can evaluate a code."),
                                 property($$family).doc("Family name of the language."),
                                 property($$instance).doc("Instance of a language."),
                                 property($$keywords).doc("Set of reserved keywords in the language."));
    });
}

Result<Untyped> I_Language::evaluate(String const& code) const
{
    return unchecked_cast<Result<Untyped>>(call_language(*this, $evaluate, argument_array(code, None())));
}

Result<Untyped> I_Language::evaluate(String const& code, EvaluationScope const& scope) const
{
    return unchecked_cast<Result<Untyped>>(call_language(*this, $evaluate, argument_array(code, scope)));
}

Result<Untyped> I_Language::evaluateExpression(String const& code) const
{
    return unchecked_cast<Result<Untyped>>(call_language(*this, $evaluateExpression, argument_array(code, None())));
}

Result<Untyped> I_Language::evaluateExpression(String const& code, EvaluationScope const& scope) const
{
    return unchecked_cast<Result<Untyped>>(call_language(*this, $evaluateExpression, argument_array(code, scope)));
}

List<Error> I_Language::validate(String const& code) const
{
    return ask_or(*this, $validate, List<Error>(), code, None());
}

List<Error> I_Language::validate(String const& code, EvaluationScope const& scope) const
{
    return ask_or(*this, $validate, List<Error>(), code, scope);
}

Option<I_Symbol> I_Language::symbolAt(String const& text, EvaluationScope const& scope, uint64_t position) const
{
    return ask_or(*this, $symbolAt, Option<I_Symbol>(None()), text, scope, Integer(position));
}

I_Sequence<I_Symbol> I_Language::completions(String const& text, EvaluationScope const& scope,
                                             Union<Integer, None> const& position) const
{
    return ask_or(*this, $completions, I_Sequence<I_Symbol>(List<I_Symbol>()), text, scope, position);
}

Any I_Language::resolve(String const& path) const
{
    Any const value = resolve_lazy_result(Untyped::descriptor, call_language(*this, $resolve, argument_array(path)));
    return is_error_result(value) ? Any() : value;
}

String I_Language::nativeTypeName(Type const& type) const
{
    return ask_or(*this, $nativeTypeName, String(), type);
}

String I_Language::nativeSignature(Signature const& signature) const
{
    return ask_or(*this, $nativeSignature, String(), signature);
}

Result<String> I_Language::toCode(Any const& value) const
{
    return result_cast<String>(call_language(*this, $toCode, argument_array(value)));
}

Option<String> I_Language::builtInTypeName(Type const& type) const
{
    return ask_or(*this, $builtInTypeName, Option<String>(None()), type);
}

bool I_Language::canEvaluate() const
{
    return read_or(*this, $$canEvaluate, Boolean(false)).value();
}

bool I_Language::canValidate() const
{
    return read_or(*this, $$canValidate, Boolean(false)).value();
}

I_Language::Family I_Language::family() const
{
    return settled_or(Any(propertyValue($$family)), Family::fromString(String()));
}

I_Set<String> I_Language::keywords() const
{
    Any const value = result_cast(I_Set<String>::descriptor, Any(propertyValue($$keywords)));
    return is_error_result(value) ? I_Set<String>(HashSet<String>()) : unchecked_cast<I_Set<String>>(value);
}

Result<I_Language> I_Language::instance(Class<I_Language> const& type) const
{
    if (auto const property = type.definedProperty($$instance)) {
        if (auto const language = I_Language::cast(property.unwrap().getValue(type)))
            return language.unwrap();
    }
    return Error::unknown();
}

} // namespace zelk
