#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"

namespace zelk {

/// A class. Calling it constructs an instance; calling a generic class instantiates it.
///
/// Every question reads the class as it stands, without a lock, and answers what it has now: lists and maps are new
/// objects of the caller's, while a single method or property is the one that the class itself uses. A name that the
/// class does not have gives None. Every member but `cast` and `getType` needs a handle that holds a class.
class WSHARED_API Class_Generic : public virtual I_HasDoc,
                                  public virtual I_HasName,
                                  public virtual I_Immutable,
                                  public virtual I_Callable_Generic {
    ZELK_GENERIC_HANDLE(Class_Generic, .kinds = {ObjectType::CLASS}, .fits = internal::result_fits)

    static inline constinit meta_property<List<Class_Generic>> const $$ancestors{"ancestors"};
    static inline constinit meta_property<I_Sequence<Class_Generic>> const $$childClasses{"childClasses"};
    static inline constinit meta_property<HashMap<String, I_Callable_Generic>> const $$definedAbstractMethods{
        "definedAbstractMethods"};
    static inline constinit meta_property<HashMap<String, Property>> const $$definedAbstractProperties{
        "definedAbstractProperties"};
    static inline constinit meta_property<HashMap<String, Field>> const $$definedFields{"definedFields"};
    static inline constinit meta_property<HashMap<String, I_Callable_Generic>> const $$definedMethods{"definedMethods"};
    static inline constinit meta_property<HashMap<String, Property>> const $$definedProperties{"definedProperties"};
    static inline constinit meta_property<Option<Generic_Generic>> const $$genericDefinition{"genericDefinition"};
    static inline constinit meta_property<Boolean> const $$isAbstract{"isAbstract"};
    static inline constinit meta_property<Boolean> const $$isFinalized{"isFinalized"};
    static inline constinit meta_property<List<Type>> const $$parameters{"parameters"};
    static inline constinit meta_property<List<Class_Generic>> const $$parentClasses{"parentClasses"};

    static inline constinit meta_method<Any> const $allocateInstance{"allocateInstance"};
    static inline constinit meta_method<Any> const $coerce{"coerce"};
    static inline constinit meta_method<Option<I_Callable_Generic>> const $definedAbstractMethod{
        "definedAbstractMethod"};
    static inline constinit meta_method<Option<Property>> const $definedAbstractProperty{"definedAbstractProperty"};
    static inline constinit meta_method<Option<Field>> const $definedField{"definedField"};
    static inline constinit meta_method<Option<I_Callable_Generic>> const $definedMethod{"definedMethod"};
    static inline constinit meta_method<Option<Property>> const $definedProperty{"definedProperty"};
    static inline constinit meta_method<Option<Class_Generic>> const $definingClassOfField{"definingClassOfField"};
    static inline constinit meta_method<Option<Class_Generic>> const $definingClassOfMethod{"definingClassOfMethod"};
    static inline constinit meta_method<Option<Class_Generic>> const $definingClassOfProperty{
        "definingClassOfProperty"};
    static inline constinit meta_method<Boolean> const $isAncestor{"isAncestor"};
    static inline constinit meta_method<Option<Class_Generic>> const $originClassOfField{"originClassOfField"};
    static inline constinit meta_method<Option<Class_Generic>> const $originClassOfMethod{"originClassOfMethod"};
    static inline constinit meta_method<Option<Class_Generic>> const $originClassOfProperty{"originClassOfProperty"};
    static inline constinit meta_method<List<Type>> const $parametersOf{"parametersOf"};

    // The hierarchy.

    /// The parents, then the ancestors of each in turn, each class once.
    List<Class_Generic> ancestors() const;
    /// The direct parents, in the order in which the definition names them.
    List<Class_Generic> parentClasses() const;
    /// The living classes that name this one as a parent, in the order in which they were defined. A child that is
    /// being destroyed is left out.
    I_Sequence<Class_Generic> childClasses() const;
    /// Whether `other` is this class or one of its ancestors. The generic class of an ancestor counts as one.
    bool isAncestor(Class_Generic const& other) const;
    /// Whether the class declares or inherits a member that it does not implement.
    bool isAbstract() const;
    /// Whether the class refuses to be a parent.
    bool isFinalized() const;

    // Generic classes.

    /// The generic class that this one instantiates, or None.
    Option<Generic_Generic> genericDefinition() const;
    /// The Types with which the class was instantiated; empty for any other class.
    List<Type> parameters() const;
    /// The Types with which `generic` was instantiated, in this class or in its first ancestor that instantiates it.
    Result<List<Type>> parametersOf(Generic_Generic const& generic) const;

    // Members, own and inherited.

    /// A new descriptor of the field, which changes nothing in the class when it is changed.
    Option<Field> definedField(meta_field_untyped key) const;
    HashMap<String, Field> definedFields() const;
    Option<I_Callable_Generic> definedMethod(meta_method_untyped key) const;
    HashMap<String, I_Callable_Generic> definedMethods() const;
    Option<Property> definedProperty(meta_property_untyped key) const;
    /// The class's own table: for an instantiation, its copy, and not that of the generic class.
    HashMap<String, Property> definedProperties() const;
    Option<I_Callable_Generic> definedAbstractMethod(meta_method_untyped key) const;
    HashMap<String, I_Callable_Generic> definedAbstractMethods() const;
    Option<Property> definedAbstractProperty(meta_property_untyped key) const;
    HashMap<String, Property> definedAbstractProperties() const;

    /// The class that supplies the member as this class has it: the one that defines or last overrides it.
    Option<Class_Generic> definingClassOfField(meta_field_untyped key) const;
    Option<Class_Generic> definingClassOfMethod(meta_method_untyped key) const;
    Option<Class_Generic> definingClassOfProperty(meta_property_untyped key) const;
    /// The class in which the member first occurs: the parents are searched first, depth first, in their order.
    Option<Class_Generic> originClassOfField(meta_field_untyped key) const;
    Option<Class_Generic> originClassOfMethod(meta_method_untyped key) const;
    Option<Class_Generic> originClassOfProperty(meta_property_untyped key) const;

    // Instances.

    /// An instance whose fields are all empty: no initial value, initializer, "__init__" or post-initializer runs. A
    /// class with a factory answers what the factory makes of no arguments.
    Result<Any> allocateInstance() const;

    /// `value` as a value of this class: itself; what its "__tryConvertTo__" gives; what the class's "__tryFrom__"
    /// makes of it; else an instance constructed from it alone, by the factory or by an initializer, overload by
    /// overload, whose parameter takes it. Results of another class are dropped. The Error is `UnsupportedConversion`.
    Result<Any> coerce(Any const& value) const;

    // Annotations. An instantiation also shows those of its generic class that it does not shadow.

    HashMap<String, Any> annotations() const;
    Option<Any> annotationValue(String const& name) const;
    bool hasAnnotation(String const& name) const;
    /// Removes only the class's own annotation.
    void removeAnnotation(String const& name) const;
    /// An empty name changes nothing. A frozen class takes annotations too.
    void setAnnotation(String const& name, Any const& value) const;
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
