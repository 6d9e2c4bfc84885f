#pragma once

#include "zelk/core/handle.h"

namespace zelk {

class Untyped;

namespace internal {

/// The `fits` of a weak reference: its target is of the type, or is gone.
WSHARED_API bool target_fits(Any const& reference, type_arguments arguments);

} // namespace internal

/// A reference that does not keep its target alive. It never changes, so any thread may use it.
class WSHARED_API WeakRef_Generic : public virtual Any {
    ZELK_GENERIC_HANDLE(WeakRef_Generic, .kinds = {ObjectType::WEAK_REF}, .fits = internal::target_fits)

    static inline constinit meta_method<Option<Untyped>> const $resolve{"resolve"};

    /// The shared reference that has no target.
    static WeakRef_Generic createInstance();
    /// A new reference to `target`, or to its target if it is a weak reference. A computed value is not evaluated.
    static WeakRef_Generic createInstance(Any const& target);

    /// The reference that `value` is or computes, unless its target lives and is not of `targetType`.
    static Option<WeakRef_Generic> castInstance(Any const& value, Type const& targetType);

    /// The Type of the references that resolve to a value of `targetType`; `type` is their class.
    static Type getTypeInstance(Type const& targetType, Class_Generic const& type);

    /// The target, or None once it has died.
    Option<Untyped> resolve() const;
    Option<Untyped> lock() const;
    bool expired() const;
    /// The target's strong references, one of which this call holds itself; 0 once it has died.
    long use_count() const;

protected:
    Any target() const;
};

template <class T>
class WeakRef : public WeakRef_Generic {
    ZELK_TYPED_HANDLE(WeakRef, WeakRef_Generic, T)

    WeakRef() : Any(createInstance()) {}
    WeakRef(T const& target) : Any(createInstance(target)) {}

    Option<T> resolve() const
    {
        return internal::unchecked_cast<Option<T>>(internal::cast_value(T::descriptor, target()));
    }
    Option<T> lock() const { return resolve(); }
};

/// `WeakRef_Generic::createInstance(target)`.
WSHARED_API WeakRef_Generic weak_ref(Any const& target);

/// Whether `value` itself is a weak reference. A computed value is not evaluated.
WSHARED_API bool is_weak_ref(Any const& value);

} // namespace zelk
