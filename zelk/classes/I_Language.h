#pragma once

#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/types/string_enum_handle.h"

namespace zelk {

class EvaluationScope;
class I_Symbol;
class Untyped;
template <class T>
class I_Set;

/// A programming language: it evaluates and checks code, answers an editor and prints values, types and signatures in
/// its own notation. Its members are found by name on the language object, so any class derived from "I_Language" is
/// a language.
///
/// Each wrapper below looks the member up and calls it. A method that is missing, or whose declared result does not
/// conform to the one named, throws `bad_option_access`; that is the only exception they raise. Where a fallback is
/// named, an Error result gives it; computed results are waited for, except where a wrapper hands results back as they
/// come. Any thread may call them.
class WSHARED_API I_Language : public virtual I_HasName, public virtual I_Immutable, public virtual I_RuntimeOnly {
    ZELK_HANDLE(I_Language)

    /// The family of a language. Texts beyond the listed ones are families too.
    class WSHARED_API Family : public string_enum_handle<Family, I_OpenStringEnum> {
        ZELK_STRING_ENUM(Family)

        static constexpr item CXX{"C++"};
        static constexpr item JAVASCRIPT{"JavaScript"};
        static constexpr item PYTHON{"Python"};
        static constexpr item SQL{"SQL"};
    };

    static inline constinit meta_method<Option<String>> const $builtInTypeName{"builtInTypeName"};
    static inline constinit meta_method<I_Sequence<I_Symbol>> const $completions{"completions"};
    static inline constinit meta_method<Untyped> const $evaluate{"evaluate"};
    static inline constinit meta_method<Untyped> const $evaluateExpression{"evaluateExpression"};
    static inline constinit meta_method<String> const $nativeSignature{"nativeSignature"};
    static inline constinit meta_method<String> const $nativeTypeName{"nativeTypeName"};
    static inline constinit meta_method<Untyped> const $resolve{"resolve"};
    static inline constinit meta_method<Option<I_Symbol>> const $symbolAt{"symbolAt"};
    static inline constinit meta_method<String> const $toCode{"toCode"};
    static inline constinit meta_method<List<Error>> const $validate{"validate"};

    static inline constinit meta_property<Boolean> const $$canEvaluate{"canEvaluate"};
    static inline constinit meta_property<Boolean> const $$canValidate{"canValidate"};
    static inline constinit meta_property<Family> const $$family{"family"};
    static inline constinit meta_property<I_Language> const $$instance{"instance"};
    static inline constinit meta_property<I_Set<String>> const $$keywords{"keywords"};

    /// Runs the code with no scope, or with `scope`. The result comes back as the language gives it.
    Result<Untyped> evaluate(String const& code) const;
    Result<Untyped> evaluate(String const& code, EvaluationScope const& scope) const;
    Result<Untyped> evaluateExpression(String const& code) const;
    Result<Untyped> evaluateExpression(String const& code, EvaluationScope const& scope) const;

    /// The diagnostics of the code, without running it; an empty list for an Error.
    List<Error> validate(String const& code) const;
    List<Error> validate(String const& code, EvaluationScope const& scope) const;

    /// The symbol at `position` in `text`; None for an Error.
    Option<I_Symbol> symbolAt(String const& text, EvaluationScope const& scope, uint64_t position) const;
    /// What may be written at `position`; an empty list for an Error.
    I_Sequence<I_Symbol> completions(String const& text, EvaluationScope const& scope,
                                     Union<Integer, None> const& position) const;
    /// The value behind a dotted path; an empty handle for an Error.
    Any resolve(String const& path) const;

    /// The language's names of a type and of a signature; the empty String for an Error.
    String nativeTypeName(Type const& type) const;
    String nativeSignature(Signature const& signature) const;
    /// The source text of a value, as the language gives it, computed values and Errors included.
    Result<String> toCode(Any const& value) const;
    /// The name of a type that the language has built in; None for an Error.
    Option<String> builtInTypeName(Type const& type) const;

    // The properties. What cannot be read gives false, the family of the empty text or an empty set.

    bool canEvaluate() const;
    bool canValidate() const;
    Family family() const;
    I_Set<String> keywords() const;

    /// The instance that the language class `type` names, or the "Unknown error" Error. The handle itself is not used.
    Result<I_Language> instance(Class<I_Language> const& type) const;
};

} // namespace zelk
