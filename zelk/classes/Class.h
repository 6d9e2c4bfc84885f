#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"

namespace zelk {

/// A class. Calling it constructs an instance; calling a generic class instantiates it.
class WSHARED_API Class_Generic : public virtual I_HasDoc,
                                  public virtual I_HasName,
                                  public virtual I_Immutable,
                                  public virtual I_Callable_Generic {
    ZELK_HANDLE(Class_Generic, .kinds = {ObjectType::CLASS}, .fits = internal::result_fits)

    /// Whether `other` is this class or one of its ancestors.
    bool isAncestor(Class_Generic const& other) const;
    bool isAbstract() const;

    /// `value` as a value of this class: itself, what its "__tryConvertTo__" gives, or what the class's "__tryFrom__"
    /// makes of it.
    Result<Any> coerce(Any const& value) const;
};

template <class T>
class Class : public Class_Generic {
    ZELK_TYPED_HANDLE(Class, Class_Generic, T)

    /// The class of a derived handle is also one of its base.
    template <class Derived>
        requires(!std::same_as<Derived, T> && std::derived_from<Derived, T>)
    Class(Class<Derived> const& narrower) noexcept : Any(narrower)
    {}
};

} // namespace zelk
