#pragma once

#include "zelk/classes/Class.h"
#include "zelk/classes/I_Language.h"
#include "zelk/collections/HashSet.h"

namespace zelk {

class EvaluationScope;
class Untyped;

namespace internal {

class DefaultImplementationSlot;

/// The record of the class that implements JavaScript for the host.
DefaultImplementationSlot& javascript_implementation_slot();

} // namespace internal

/// The JavaScript language. The library holds no engine: the host defines a class derived from this one, which
/// evaluates, and the first such class defined becomes the default implementation. Names, keywords and source text
/// the language answers itself. Every member is static and may be called from any thread.
class WSHARED_API JavaScriptLanguage : public virtual I_Language {
    ZELK_HANDLE(JavaScriptLanguage)

    static inline constinit meta_property<Option<Class<JavaScriptLanguage>>> const $$defaultImplementation{
        "defaultImplementation"};
    /// The JavaScript name that a class or a Type carries.
    static inline constinit meta_property<String> const $$jsNativeName{"@jsNativeName"};

    /// The one instance, which constructing the class gives too.
    static JavaScriptLanguage const& instance();

    /// Whether the default implementation said it can evaluate, when it was set; false without one.
    static bool canEvaluate();
    static Option<Class<JavaScriptLanguage>> defaultImplementation();
    /// Makes `type` the default implementation in place of any other. Its `canEvaluate` is read now, and its methods
    /// `evaluate` and `evaluateExpression` are found now; one that it only inherits from this class is absent.
    static void setDefaultImplementation(Class<JavaScriptLanguage> const& type);

    /// Hands the code to the default implementation's method, with the scope if one is given, and its result back as
    /// it comes. Without such a method the result is the Error "No default JavaScriptLanguage implementation set.".
    static Result<Untyped> evaluate(String const& code);
    static Result<Untyped> evaluate(String const& code, EvaluationScope const& scope);
    static Result<Untyped> evaluateExpression(String const& code);
    static Result<Untyped> evaluateExpression(String const& code, EvaluationScope const& scope);

    /// The reserved words, in a frozen set.
    static HashSet<String> keywords();
    /// The JavaScript built-in type that the type, or its only class, names under "@jsNativeName".
    static Option<String> builtInTypeName(Type const& type);
    /// The type in JavaScript notation: "Number", "[String]", "Number?", a class's own name.
    static String nativeTypeName(Type const& type);
    /// The JavaScript source text that makes `value`. A value that JavaScript cannot write, such as a container that
    /// holds itself, gives the Error "Unsupported JavaScript code conversion."; met inside a container, that Error is
    /// thrown.
    static Result<String> toCode(Any const& value);
};

} // namespace zelk
