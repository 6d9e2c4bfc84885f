#pragma once

#include "zelk/callables/closure.h"
#include "zelk/callables/native_conversions.h"
#include "zelk/core/handle.h"
#include "zelk/types/Importance.h"

#include <initializer_list>

namespace zelk {
namespace internal {

/// The `fits` of every callable: its result conforms to the type. None asks nothing of the result, which is not used.
WSHARED_API bool result_fits(Any const& callable, type_arguments arguments);

/// The result of a call as one of type `R`. A call of a callable typed to answer None keeps only an Error, found up the
/// prototypes of its answer as a result of any other type finds it: any other value that it answers is left out.
template <class R>
Result<R> typed_call_result(Any value)
{
    if constexpr (std::is_same_v<R, None>)
        return unchecked_cast<Result<None>>(error_unevaluated(value));
    else
        return result_cast<R>(std::move(value));
}

/// The number of the importance of a callable, and a change of it, that make no `Importance` for a function or a
/// class: the class definitions read and write it while classes, `Importance` among them, are still being described.
WSHARED_API int32_t importance_level(Any const& callable);
WSHARED_API void set_importance_level(Any const& callable, int32_t level);

/// What the messages of a callable about its own call begin with: "[module.name] ", or "[<anonymous function>] " for
/// a value without a name.
WSHARED_API String message_prefix(Any const& callable);

} // namespace internal

/// Anything that can be called: a function, a class, or an instance with a method "call".
class WSHARED_API I_Callable_Generic : public virtual Any {
    ZELK_GENERIC_HANDLE(I_Callable_Generic, .kinds = {ObjectType::CALLABLE, ObjectType::CLASS},
                        .bit = CastBit::I_Callable, .fits = internal::result_fits, .type_casts = true)

    static inline constinit meta_method<Any> const $call{"call"};
    static inline constinit meta_method<Any> const $callWith{"callWith"};
    static inline constinit meta_method<Any> const $callWithNamed{"callWithNamed"};
    static inline constinit meta_method<I_Callable_Generic> const $bindArguments{"bindArguments"};
    static inline constinit meta_method<I_Callable_Generic> const $bindArgumentsFrom{"bindArgumentsFrom"};
    static inline constinit meta_method<I_Callable_Generic> const $bindInstance{"bindInstance"};
    static inline constinit meta_method<I_Callable_Generic> const $bindNamedArgumentsFrom{"bindNamedArgumentsFrom"};
    static inline constinit meta_method<I_Callable_Generic> const $bindResultType{"bindResultType"};

    static inline constinit meta_field<Any> const $_annotations{"_annotations"};
    /// The class or module that declares a callable, or none.
    using DeclaringContext = Union<Class_Generic, Module, None>;

    static inline constinit meta_field<DeclaringContext> const $_declaring_context{"_declaring_context"};
    static inline constinit meta_field<Any> const $_importance{"_importance"};
    static inline constinit meta_field<Boolean> const $_independent{"_independent"};
    static inline constinit meta_property<DeclaringContext> const $$declaringContext{"declaringContext"};
    static inline constinit meta_property<Boolean> const $$hasVariadicParameters{"hasVariadicParameters"};
    static inline constinit meta_property<Importance> const $$importance{"importance"};
    static inline constinit meta_property<Boolean> const $$isIndependent{"isIndependent"};
    static inline constinit meta_property<Integer> const $$parameterCount{"parameterCount"};
    static inline constinit meta_property<Integer> const $$requiredParameterCount{"requiredParameterCount"};
    static inline constinit meta_property<Type> const $$resultType{"resultType"};
    static inline constinit meta_property<Signature> const $$signature{"signature"};

    /// A new closure over a native function; see `make_closure`.
    template <internal::native_function F>
    I_Callable_Generic(F function) : Any(internal::make_closure(std::move(function)))
    {}

    /// Calls with handles and native values. Every failure of the call is an Error in the result.
    template <class... Values>
    Any operator()(Values const&... values) const
    {
        return internal::call_with(*this, values...);
    }

    /// Calls with the items of the sequence, of which there may be twelve at most.
    Any callWith(I_Sequence<Any> const& args) const noexcept;
    /// Calls with the values that the map holds under the names of the parameters. A name that is missing, or holds
    /// an Error, takes the parameter's default; other names are ignored.
    Any callWithNamed(I_Map<String, Any> const& args) const noexcept;

    /// The class or module that declares it, or none.
    DeclaringContext declaringContext() const;
    /// A function holds its context weakly. A constant first passes the context on to the callable, or to the Type
    /// that is no single class, that it answers, if that has none of its own.
    void setDeclaringContext(DeclaringContext const& context) const;
    /// DEFAULT when it cannot be read. A class whose own is negative has that of the generic class it instantiates.
    Importance importance() const;
    void setImportance(Importance importance) const;
    /// Whether, as a member, it is called without its object.
    bool isIndependent() const;
    void setIndependent(bool independent) const;
    bool hasVariadicParameters() const;
    /// Negative when the callable cannot say.
    int32_t parameterCount() const;
    /// The parameters that have no default.
    int64_t requiredParameterCount() const;
    Type resultType() const;
    /// That of a callable object may throw, once, the Error of a declared signature that disagrees with its function.
    /// Another value without a readable property "signature" gives one of `resultType()` and no parameters.
    Signature signature() const;

    // Bindings: new callables that fix part of every call. They never fail; a binding that does not suit the target
    // shows when it is called, as the target's own Error.

    /// A callable that passes `self` as the first argument; this one itself if it is independent or a constant.
    I_Callable_Generic bindInstance(Any const& self) const;
    /// The items come before the arguments of each call. A sequence that cannot be read gives a constant callable
    /// that answers its Error.
    I_Callable_Generic bindArgumentsFrom(I_Sequence<Any> const& args) const;
    /// The values go to the parameters of those names; the other parameters take the arguments of a call in order.
    I_Callable_Generic bindNamedArgumentsFrom(I_Map<String, Any> const& args) const;
    /// Refuses a result that is not of the type.
    I_Callable_Generic bindResultType(Type const& type) const;

protected:
    I_Callable_Generic bindSingleArgumentImpl(Any const& argument) const;
    I_Callable_Generic bindMultipleArgumentsImpl(std::initializer_list<Any> arguments) const;

    /// The message prefix and "Too many arguments.".
    Any errorTooManyArguments() const;

public:
    // The Types of callables by result, each made once. They take what `cast` takes, and test the result type as
    // their class does: `getTypeAny` any callable, `getTypeNone` one whose result conforms to None, `getTypeUntyped`
    // one that declares no result type to check.

    static Type const& getTypeAny();
    static Type const& getTypeNone();
    static Type const& getTypeUntyped();
    /// The class `I_Callable<Any>`, instantiated once.
    static Class_Generic const& classAny();
};

template <class R>
class I_Callable : public virtual I_Callable_Generic {
    ZELK_TYPED_HANDLE(I_Callable, I_Callable_Generic, R)

    template <internal::native_function F>
    I_Callable(F function) : Any(internal::make_closure(std::move(function)))
    {}

    template <class... Values>
    Result<R> operator()(Values const&... values) const
    {
        return internal::typed_call_result<R>(internal::call_with(*this, values...));
    }

    /// Calls with the items of the sequence, of which there may be twelve at most.
    Result<R> callWith(I_Sequence<Any> const& args) const
    {
        return internal::typed_call_result<R>(I_Callable_Generic::callWith(args));
    }

    // The bindings answer what the untyped ones do, taken as of this result type without a test.

    I_Callable bindArgumentsFrom(I_Sequence<Any> const& args) const
    {
        return internal::unchecked_cast<I_Callable>(I_Callable_Generic::bindArgumentsFrom(args));
    }
    I_Callable bindNamedArgumentsFrom(I_Map<String, Any> const& args) const
    {
        return internal::unchecked_cast<I_Callable>(I_Callable_Generic::bindNamedArgumentsFrom(args));
    }
};

} // namespace zelk
