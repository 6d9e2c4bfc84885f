#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// A value that can be copied. No member throws.
class WSHARED_API I_Cloneable : public virtual Any {
    ZELK_HANDLE(I_Cloneable,
                .kinds = {ObjectType::BOOLEAN, ObjectType::BYTE_ARRAY, ObjectType::CALLABLE, ObjectType::FLOAT,
                          ObjectType::HASH_MAP, ObjectType::HASH_SET, ObjectType::INTEGER, ObjectType::LIST,
                          ObjectType::STRING, ObjectType::TUPLE},
                .bit = CastBit::I_Cloneable, .prototype = false)

    static inline constinit meta_method<I_Cloneable> const $clone{"clone"};
    static inline constinit meta_method<I_Cloneable> const $deepClone{"deepClone"};
    static inline constinit meta_method<I_Cloneable> const $cloneFields{"cloneFields"};
    static inline constinit meta_method<I_Cloneable> const $clonePersistentFields{"clonePersistentFields"};
    static inline constinit meta_method<I_Cloneable> const $copyFields{"copyFields"};
    static inline constinit meta_method<I_Cloneable> const $copyPersistentFields{"copyPersistentFields"};
    static inline constinit meta_method<I_Cloneable> const $deepCloneFields{"deepCloneFields"};
    static inline constinit meta_method<I_Cloneable> const $deepClonePersistentFields{"deepClonePersistentFields"};

    /// A copy that shares the child objects. A scalar, a text and a class answer themselves.
    Result<I_Cloneable> clone() const;

    /// A copy whose child objects are copied too. One that is shared is copied each time; one that leads back to an
    /// object whose copy is under way gives an Error.
    Result<I_Cloneable> deepClone() const;

    // Ready-made bodies for the "clone" and "deepClone" of a class. Each makes an instance of the object's own class
    // without running an initialiser; the fields that it does not take stay empty.

    /// The copy holds the very same values.
    static Result<I_Cloneable> copyFields(I_Cloneable const& obj);
    static Result<I_Cloneable> copyPersistentFields(I_Cloneable const& obj);

    /// The copy holds the `clone` of each value that is not None.
    static Result<I_Cloneable> cloneFields(I_Cloneable const& obj);
    static Result<I_Cloneable> clonePersistentFields(I_Cloneable const& obj);

    /// The copy holds the `deepClone` of each value that is not None.
    static Result<I_Cloneable> deepCloneFields(I_Cloneable const& obj);
    static Result<I_Cloneable> deepClonePersistentFields(I_Cloneable const& obj);
};

} // namespace zelk
