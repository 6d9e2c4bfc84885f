#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_HasCode.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"

#include <initializer_list>

namespace zelk {
namespace internal {

WSHARED_API bool is_multimethod(Any const& value);

} // namespace internal

/// Several functions under one name.
class WSHARED_API Multimethod_Generic : public virtual I_Callable_Generic,
                                        public virtual I_Cloneable,
                                        public virtual I_HasCode,
                                        public virtual I_HasDoc,
                                        public virtual I_HasName,
                                        public virtual I_Immutable,
                                        public virtual I_RuntimeOnly {
    ZELK_GENERIC_HANDLE(Multimethod_Generic, .test = internal::is_multimethod, .fits = internal::result_fits)

    static inline constinit meta_method<Multimethod_Generic> const $make{"make"};
    static inline constinit meta_method<None> const $addOverload{"addOverload"};
    static inline constinit meta_property<List<I_Callable<Any>> const> const $$overloads{"overloads"};

    /// A multimethod of the callables, with no declared result type. A multimethod among them gives its overloads;
    /// the walk ends at the first element that is not callable.
    static Multimethod_Generic make(I_Iterable_Generic const& funcs);

    /// Adds `func` if its result type conforms to this multimethod's, and answers None; else the Error "Return type of
    /// the function doesn't match: {} and {}." and nothing changes. An untyped multimethod's result type is fixed at
    /// its first request.
    Result<None> addOverload(I_Callable<Any> const& func) const;
    /// A new list of the overloads, in the order in which they were added.
    List<I_Callable<Any>> overloads() const;

    /// The mask of the instantiation `type` for `resultType`: the multimethods whose result type conforms to it.
    static Type getTypeInstance(Type const& resultType, Class_Generic const& type);
    /// A new mask of every multimethod, whose part is `Multimethod<Any>`.
    static Type getTypeAny();

protected:
    /// For callers that vouch for the result type themselves.
    void addOverloadChecked(I_Callable_Generic const& func) const;
    /// A multimethod without overloads whose result type is `resultType` for its whole life.
    static Multimethod_Generic createInstance(Type const& resultType);
    /// The same, named, with the functions as its first overloads, untested.
    static Any createInstance(Type const& resultType, String const& name,
                              std::initializer_list<I_Callable_Generic> functions);
};

/// A multimethod whose result type is R for its whole life: `Multimethod<Integer> mm("pick"_string, [] { return 0; })`.
/// Calls answer a `Result<R>`.
template <class R>
class Multimethod : public virtual I_Callable<R>, public Multimethod_Generic {
    ZELK_TYPED_HANDLE(Multimethod, Multimethod_Generic, R)

    /// The functions are added without testing their result types, as when scripts construct one.
    template <internal::native_function... F>
    explicit Multimethod(String const& name, F... functions)
        : Any(createInstance(R::getType(), name, {I_Callable_Generic(std::move(functions))...}))
    {}
};

} // namespace zelk
