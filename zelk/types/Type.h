#pragma once

#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk {

/// A type mask: a set of values, made of classes, predicates and other masks.
class WSHARED_API Type : public virtual I_HasAnnotations,
                         public virtual I_HasDoc,
                         public virtual I_HasName,
                         public virtual I_Immutable,
                         public virtual I_RuntimeOnly {
    ZELK_HANDLE(Type, .bit = CastBit::Type, .shell_fields = 9,
                .shell_bits = {CastBit::I_HasName, CastBit::I_Immutable, CastBit::I_RuntimeOnly})

    static inline constinit meta_field<Any> const $_predicate{"_predicate", 0};
    static inline constinit meta_field<Any> const $_parts{"_parts", 1};
    static inline constinit meta_field<Any> const $_flags{"_flags", 2};
    static inline constinit meta_field<Any> const $_name{"_name", 3};
    static inline constinit meta_field<Any> const $_doc{"_doc", 4};
    static inline constinit meta_field<Any> const $_decl{"_decl", 5};
    static inline constinit meta_field<Any> const $_conformed_by{"_conformed_by", 6};
    static inline constinit meta_field<Any> const $_alias{"_alias", 7};
    static inline constinit meta_field<Any> const $_annotations{"_annotations", 8};

    /// The mask of a class, which is the same object every time.
    Type(Class_Generic const& type);
    /// The values for which `predicate` answers true.
    explicit Type(I_Callable<Boolean> const& predicate);

    String name() const;

    bool matches(Any const& value) const;
    /// Whether every value of this type is one of `other`.
    bool conformsTo(Type const& other) const;

    bool isAny() const;
    bool isDifference() const;
    bool isIntersection() const;
    bool isTypeValue() const;
    bool isTypeVariable() const;
    bool isUnion() const;
    bool isUntyped() const;

    /// The class, if that is the mask's only part.
    Option<Class_Generic> toClass() const;

    /// Masks are equal when they are of one kind and have the same parts.
    template <std::same_as<Type> T>
    friend bool operator==(T const& a, T const& b)
    {
        return a.equals(b);
    }

private:
    bool equals(Type const& other) const;
};

} // namespace zelk
