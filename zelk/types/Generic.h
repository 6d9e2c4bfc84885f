#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"

#include <initializer_list>

namespace zelk {
namespace internal {

WSHARED_API bool is_generic_class(Any const& value);

} // namespace internal

/// A class that takes type parameters. Calling it with types gives the class instantiated with them.
class WSHARED_API Generic_Generic : public virtual I_HasDoc,
                                    public virtual I_HasName,
                                    public virtual I_Immutable,
                                    public virtual I_Callable<Class_Generic> {
    ZELK_GENERIC_HANDLE(Generic_Generic, .test = internal::is_generic_class)

    static inline constinit meta_property<String> const $$nameWithParameters{"nameWithParameters"};
    static inline constinit meta_property<List<Type>> const $$parameterDefaults{"parameterDefaults"};

    /// The class instantiated with `types`, after missing ones are taken from the defaults. The same list gives the
    /// same class.
    Result<Class_Generic> instantiateImpl(std::initializer_list<Type> types) const;

    /// The name with the parameter list as it was declared: "HashMap<K, V>", "Tuple<...>".
    String nameWithParameters() const;

    /// The Types that complete a shorter argument list, from the first parameter on.
    List<Type> parameterDefaults() const;
    /// Replaces the defaults as a whole; classes made already keep their arguments. More defaults than parameters
    /// give "Too many values." and change nothing.
    Result<None> setParameterDefaults(I_Iterable<Type> const& values) const;
};

/// The generic class whose instances `R` holds, as the `getClass()` of a generic handle answers it: a class, with every
/// question of `Class<R>`, and a generic, which instantiates.
template <class R>
class Generic : public Class<R>, public virtual Generic_Generic {
    ZELK_TYPED_HANDLE(Generic, Generic_Generic, R)
};

} // namespace zelk
