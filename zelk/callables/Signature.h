#pragma once

#include "zelk/base/any_vector.h"
#include "zelk/callables/Parameter.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/types/enum_handle.h"

namespace zelk {

/// How a callable is called: the Type of its result, its parameters, and the values of its last parameters.
///
/// A Signature's parameters and result type never change once it is made; only a callable that stores it replaces its
/// list of defaults whole, when the callable takes new ones. Readers get new lists of what it holds. With n parameters
/// and d defaults, default k belongs to parameter n - d + k. Any thread may use it.
class WSHARED_API Signature : public virtual I_Cloneable, public virtual I_Immutable, public virtual I_RuntimeOnly {
    ZELK_HANDLE(Signature, .shell_fields = 5,
                .shell_bits = {CastBit::I_Cloneable, CastBit::I_Immutable, CastBit::I_RuntimeOnly})

    /// The options of `toString`.
    class WSHARED_API Format : public enum_handle<Format, I_Flags> {
        ZELK_FLAGS(Format, NONE = 0, QUALNAMES = 1, REMOVE_BRACES = 2, REMOVE_RESULT_TYPE = 4, REMOVE_SELF_TYPE = 8,
                   WITH_DEFAULTS = 16, WITH_NONE_RESULT_TYPE = 32)
    };

    static inline constinit meta_field<List<Parameter>> const $_params{"_params", 0};
    static inline constinit meta_field<List<Any>> const $_defs{"_defs", 1};
    static inline constinit meta_field<Type> const $_ret{"_ret", 2};
    static inline constinit meta_field<List<Type>> const $_param_types{"_param_types", 3};
    static inline constinit meta_field<Boolean> const $_has_variadic_params{"_has_variadic_params", 4};

    static inline constinit meta_method<Signature> const $bindInstance{"bindInstance"};
    static inline constinit meta_method<Signature> const $fromFunction{"fromFunction"};
    static inline constinit meta_method<Signature> const $fromString{"fromString"};
    static inline constinit meta_method<Boolean> const $isSpecializes{"isSpecializes"};
    static inline constinit meta_method<Boolean> const $matches{"matches"};
    static inline constinit meta_method<String> const $toString{"toString"};

    static inline constinit meta_property<List<Any>> const $$defaults{"defaults"};
    static inline constinit meta_property<Boolean> const $$hasVariadicParameters{"hasVariadicParameters"};
    static inline constinit meta_property<Integer> const $$parameterCount{"parameterCount"};
    static inline constinit meta_property<List<Parameter>> const $$parameters{"parameters"};
    static inline constinit meta_property<List<Type>> const $$parameterTypes{"parameterTypes"};
    static inline constinit meta_property<Integer> const $$requiredParameterCount{"requiredParameterCount"};
    static inline constinit meta_property<Type> const $$resultType{"resultType"};

    /// Throws the Error of an iterable that cannot be collected. Nothing else is checked.
    Signature(Type const& resultType, I_Iterable<Parameter> const& parameters);
    Signature(Type const& resultType, I_Iterable<Parameter> const& parameters, I_Iterable<Any> const& defaults);

    /// Reads a text such as "(self: @Self, count: Integer = 1) -> String". The Error names the text and the last fault.
    static Result<Signature> fromString(String const& text);

    Type resultType() const;
    List<Parameter> parameters() const;
    List<Type> parameterTypes() const;
    List<Any> defaults() const;
    int64_t parameterCount() const;
    /// The parameters before the defaulted ones that are neither optional nor variadic.
    int64_t requiredParameterCount() const;
    bool hasVariadicParameters() const;

    /// A signature that shares the lists of this one.
    Signature clone() const;
    /// A signature with copies of the parameters and the defaults; the Types are shared.
    Result<Signature> deepClone() const;

    /// Whether the callable takes every call that this signature describes, and gives a result of its type.
    bool matches(I_Callable_Generic const& callable) const;
    /// Whether the result and each parameter conform to those of `other`, which has as many parameters.
    bool isSpecializes(Signature const& other) const;
    /// The signature of a member for the class `type`: the type variables of the generic parameters of
    /// `definingClass` become `type`'s type arguments (or those of its ancestor that instantiates it), and, unless
    /// `withSelf`, @Self becomes `type`.
    Signature bindInstance(Class_Generic const& type, Union<Class_Generic, None> const& definingClass = {},
                           bool withSelf = true) const;

    /// The text that `fromString` reads, shaped by `Format` bits. A language prints types and defaults in its notation.
    String toString(uint32_t format = Format::NONE, Union<I_Language, None> const& language = {}) const;
};

namespace internal {

/// A new signature of these parts, which are not checked. The result None is the usual one.
WSHARED_API Signature make_signature(Type const& resultType, any_vector parameters, any_vector defaults = {});

/// A signature with the parts of `signature` and these defaults in place of its own.
WSHARED_API Signature with_defaults(Signature const& signature, any_vector defaults);

// What a signature holds, read under its lock.
WSHARED_API any_vector parameters_of(Signature const& signature);
WSHARED_API any_vector parameter_types_of(Signature const& signature);
WSHARED_API any_vector defaults_of(Signature const& signature);

/// The short text of a default value, which the reader of signatures reads back for numbers and short strings.
WSHARED_API String display_default_value(Any const& value);

} // namespace internal
} // namespace zelk
