#pragma once

#include "zelk/classes/Class.h"
#include "zelk/classes/I_Language.h"
#include "zelk/collections/HashSet.h"

namespace zelk {

class EvaluationScope;
class Untyped;

namespace internal {

class DefaultImplementationSlot;

/// The record of the class that implements Python for the host.
DefaultImplementationSlot& python_implementation_slot();

} // namespace internal

/// The language Python. The library holds no engine: the host defines a class derived from this one, which evaluates,
/// and the first such class defined becomes the default implementation. Python names of zelk types and the Python text
/// of values the language answers itself. Every member is static and may be called from any thread.
///
/// A class or Type carries its Python name in its own dynamic property "@pythonNativeName", which host code may set
/// too; the classes of the library's values are tagged when this class is first described.
class WSHARED_API PythonLanguage : public virtual I_Language {
    ZELK_HANDLE(PythonLanguage)

    static inline constinit meta_property<Option<Class<PythonLanguage>>> const $$defaultImplementation{
        "defaultImplementation"};
    /// The key under which a class or Type keeps its Python name.
    static inline constinit meta_property<String> const $$pythonNativeName{"@pythonNativeName"};

    /// The shared instance, an instance of this class itself, which constructing the class gives too.
    static PythonLanguage const& instance();

    /// Whether the default implementation said it can evaluate, when it was set; false without one.
    static bool canEvaluate();
    static Option<Class<PythonLanguage>> defaultImplementation();
    /// Makes `type` the default implementation in place of any other. Its `canEvaluate` is read now, and its methods
    /// `evaluate`, `evaluateExpression` and `resolve` are found now; one that it only inherits from this class is
    /// absent.
    static void setDefaultImplementation(Class<PythonLanguage> const& type);

    /// Hands the code to the default implementation's method, with the scope if one is given, and its result back as
    /// it comes. Without such a method the result is the Error "No default PythonLanguage implementation set.".
    static Result<Untyped> evaluate(String const& code);
    static Result<Untyped> evaluate(String const& code, EvaluationScope const& scope);
    static Result<Untyped> evaluateExpression(String const& code);
    static Result<Untyped> evaluateExpression(String const& code, EvaluationScope const& scope);
    /// Hands a dotted name path to the default implementation's `resolve`, in the same way.
    static Result<Untyped> resolve(String const& path);

    /// The Python name that the type carries, or that its only class carries; none without one.
    static Option<String> builtInTypeName(Type const& type);
    /// The reserved words of Python, in a frozen set.
    static HashSet<String> keywords();
    /// The Python notation of the type: "Optional[int]", "MutableSequence[str]", "int | str". A result union such as
    /// `T | Computed<T> | Error` is written as `T`. The name of a generic class's instantiation is kept in its class.
    static String nativeTypeName(Type const& type);
    /// The Python expression that makes the value. Native values, external objects, classes of internal modules and a
    /// container met again inside itself give an Error, and so does a container holding any of them.
    static Result<String> toCode(Any const& value);
};

} // namespace zelk
