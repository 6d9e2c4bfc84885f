#pragma once

#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"

#include <initializer_list>

namespace zelk {

/// One of the things that a mask is made of.
using TypePart = Union<Class_Generic, I_Callable<Boolean>, Type, TypeValue, TypeVariable>;

/// A type mask: a set of values, made of classes, predicates, literals, type variables and other masks.
///
/// What a mask matches is fixed when it is made. Its name, doc, context and annotations may change, and every holder of
/// the mask sees that. Any thread may call any member; predicates run on the caller's thread, under no lock.
class WSHARED_API Type : public virtual I_HasAnnotations,
                         public virtual I_HasDoc,
                         public virtual I_HasName,
                         public virtual I_Immutable,
                         public virtual I_RuntimeOnly {
    ZELK_HANDLE(Type, .bit = CastBit::Type, .shell_fields = 9,
                .shell_bits = {CastBit::I_HasName, CastBit::I_Immutable, CastBit::I_RuntimeOnly})

    using DeclaringContext = Union<Class_Generic, Module, None>;

    static inline constinit meta_field<Any> const $_predicate{"_predicate", 0};
    static inline constinit meta_field<Any> const $_parts{"_parts", 1};
    static inline constinit meta_field<Any> const $_flags{"_flags", 2};
    static inline constinit meta_field<Any> const $_name{"_name", 3};
    static inline constinit meta_field<Any> const $_doc{"_doc", 4};
    static inline constinit meta_field<Any> const $_decl{"_decl", 5};
    static inline constinit meta_field<Any> const $_conformed_by{"_conformed_by", 6};
    static inline constinit meta_field<Any> const $_alias{"_alias", 7};
    static inline constinit meta_field<Any> const $_annotations{"_annotations", 8};

    static inline constinit meta_method<Boolean> const $conformsTo{"conformsTo"};
    static inline constinit meta_method<Type> const $difference{"difference"};
    static inline constinit meta_method<Boolean> const $matches{"matches"};
    static inline constinit meta_method<Option<I_Callable<Boolean>>> const $toCallable{"toCallable"};
    static inline constinit meta_method<Option<Class_Generic>> const $toClass{"toClass"};
    static inline constinit meta_method<Option<TypeValue>> const $toTypeValue{"toTypeValue"};
    static inline constinit meta_method<Option<TypeVariable>> const $toTypeVariable{"toTypeVariable"};
    static inline constinit meta_method<Type> const $without{"without"};

    static inline constinit meta_property<DeclaringContext> const $$declaringContext{"declaringContext"};
    static inline constinit meta_property<Boolean> const $$hasExplicitName{"hasExplicitName"};
    static inline constinit meta_property<Boolean> const $$isAny{"isAny"};
    static inline constinit meta_property<Boolean> const $$isDifference{"isDifference"};
    static inline constinit meta_property<Boolean> const $$isIntersection{"isIntersection"};
    static inline constinit meta_property<Boolean> const $$isTypeValue{"isTypeValue"};
    static inline constinit meta_property<Boolean> const $$isTypeVariable{"isTypeVariable"};
    static inline constinit meta_property<Boolean> const $$isUnion{"isUnion"};
    static inline constinit meta_property<Boolean> const $$isUntyped{"isUntyped"};
    static inline constinit meta_property<List<TypePart>> const $$parts{"parts"};
    static inline constinit meta_property<CppCallable<Boolean>> const $$predicate{"predicate"};

    /// The mask of a class, which is the same object every time.
    Type(Class_Generic const& type);
    /// The values for which `predicate` answers true.
    explicit Type(I_Callable<Boolean> const& predicate);
    /// The values that are equal to the literal.
    explicit Type(TypeValue const& literal);
    /// A mask that matches nothing, and that conforms to everything.
    explicit Type(TypeVariable const& variable);

    /// Reads a text such as "HashMap<String, List<Integer>>?", "I_Cloneable & I_Immutable | 'a' | 1" or "List<@T>".
    /// Names are looked up among the modules. The empty text is `Void`.
    static Result<Type> parse(String const& text);

    // The algebra. The same parts in any order give equal masks; one part alone gives its own mask, and none `Void`.
    // Items that are no parts are passed over, and an iterable that fails counts as empty.

    /// A class is absorbed by its ancestors, and everything by `Any`.
    static Type unionOf(I_Iterable_Generic const& parts);
    static Type unionOf(std::initializer_list<Any> parts);
    /// A class is absorbed by its descendants. A literal together with anything else gives `Void`.
    static Type intersection(I_Iterable_Generic const& parts);
    static Type intersection(std::initializer_list<Any> parts);
    /// The values of this mask that are not values of `other`.
    Type difference(Type const& other) const;
    /// This union or intersection less a part; this very mask if it does not have the part.
    Type without(Type const& part) const;

    /// Whether `value` belongs to the mask. Only a mask of one class also tries the value's prototypes.
    /// A predicate that fails says no.
    bool matches(Any const& value) const;

    /// Whether every value of this mask is one of the target. Error classes and type variables conform to everything.
    bool conformsTo(Type const& other) const;
    bool conformsTo(Class_Generic const& type) const;
    bool conformsTo(I_Callable<Boolean> const& predicate) const;
    bool conformsTo(TypeValue const& literal) const;

    /// A test for the classes that instantiate, themselves or in an ancestor, the same generic class as `type`, with
    /// arguments that conform to its own.
    static I_Callable<Boolean> conformancePredicate(Class_Generic const& type);

    bool isAny() const;
    bool isDifference() const;
    bool isIntersection() const;
    bool isTypeValue() const;
    bool isTypeVariable() const;
    bool isUnion() const;
    bool isUntyped() const;

    /// A new list of the parts, in their canonical order.
    List<TypePart> parts() const;
    CppCallable<Boolean> predicate() const;

    // The mask's only part, if it is of that kind. A class counts as a callable too.
    Option<I_Callable<Boolean>> toCallable() const;
    Option<Class_Generic> toClass() const;
    Option<TypeValue> toTypeValue() const;
    Option<TypeVariable> toTypeVariable() const;

    /// The name given by `rename`, or else a text such as "Integer | None".
    String name() const;
    void rename(String const& name) const;
    bool hasExplicitName() const;

    String doc() const;
    void setDoc(String const& doc) const;

    DeclaringContext declaringContext() const;
    void setDeclaringContext(DeclaringContext const& context) const;

    /// A copy of the annotations.
    HashMap<String, Any> annotations() const;
    Option<Any> annotationValue(String const& name) const;
    bool hasAnnotation(String const& name) const;
    /// An empty name is ignored. Watchers hear of a change of the property "annotations".
    void setAnnotation(String const& name, Any const& value) const;
    void removeAnnotation(String const& name) const;

    /// Masks are equal when they are of one kind and have the same parts; names and annotations don't count.
    template <std::same_as<Type> T>
    friend bool operator==(T const& a, T const& b)
    {
        return a.equals(b);
    }

    /// An order that is stable while the masks live.
    template <std::same_as<Type> T>
    friend bool operator<(T const& a, T const& b)
    {
        return a.precedes(b);
    }

private:
    bool equals(Type const& other) const;
    bool precedes(Type const& other) const;
};

} // namespace zelk
