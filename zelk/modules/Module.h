#pragma once

#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/types/Importance.h"
#include "zelk/types/Intersection.h"

namespace zelk {

/// A name space of classes and functions. Each of them is also a property of the module.
///
/// Modules are made by `get_module`. Any thread may add members while others read them.
class WSHARED_API Module : public virtual I_HasAnnotations,
                           public virtual I_HasDoc,
                           public virtual I_HasName,
                           public virtual I_RuntimeOnly {
    ZELK_HANDLE(Module, .shell_fields = 6, .shell_bits = {CastBit::I_HasName, CastBit::I_RuntimeOnly})

    static inline constinit meta_method<None> const $addCallable{"addCallable"};
    static inline constinit meta_method<None> const $addClass{"addClass"};
    static inline constinit meta_method<Option<I_Callable_Generic>> const $findCallable{"findCallable"};
    static inline constinit meta_method<Option<Class_Generic>> const $findClass{"findClass"};
    static inline constinit meta_property<HashMap<String, I_Callable_Generic> const> const $$callables{"callables"};
    static inline constinit meta_property<HashMap<String, Class_Generic> const> const $$classes{"classes"};
    static inline constinit meta_property<Importance> const $$importance{"importance"};

    static inline constinit meta_field<String> const $_name{"_name", 0};
    static inline constinit meta_field<String> const $_doc{"_doc", 1};
    static inline constinit meta_field<Integer> const $_importance{"_importance", 2};
    static inline constinit meta_field<Any> const $_classes{"_classes", 3};
    static inline constinit meta_field<Any> const $_funcs{"_funcs", 4};
    static inline constinit meta_field<Any> const $_annotations{"_annotations", 5};

    /// The full, dotted name.
    String name() const;
    /// How prominently the module is to be shown; DEFAULT when that cannot be read.
    Importance importance() const;
    void setImportance(Importance importance) const;
    /// Watchers are not told of a new doc.
    void setDoc(String const& doc) const;

    /// A second callable under a name makes a multimethod of the two, and further ones are added to it. Answers the
    /// Error of a refused overload or of a map that takes nothing, and then changes nothing.
    Result<None> addCallable(String const& name, I_Callable_Generic const& function) const;
    /// The same under the callable's own name, which may be empty.
    Result<None> addCallable(Intersection<I_HasName, I_Callable_Generic> const& function) const;
    /// Adds the class under its own name, in place of any other of that name.
    Result<None> addClass(Class_Generic const& type) const;

    Option<I_Callable_Generic> findCallable(String const& name) const;
    /// The class added under that name, or else the value of the module's property, if that is a class.
    Option<Class_Generic> findClass(String const& name) const;
    /// A new map of the classes added to the module, by name, in the order they were added.
    HashMap<String, Class_Generic> classes() const;
    /// A new map of the callables and multimethods added to the module, by name.
    HashMap<String, I_Callable_Generic> callables() const;

private:
    friend class Module_Impl;
    /// Adds the class under `name`, in place of any other; a class without a declaring context gets the module.
    Result<None> addClassNamed(String const& name, Class_Generic const& type) const;

public:
    // Annotations: a change that the map takes is told to the module's watchers as a change of "annotations".

    HashMap<String, Any> annotations() const;
    /// The none object for a name that is missing.
    Option<Any> annotationValue(String const& name) const;
    bool hasAnnotation(String const& name) const;
    void removeAnnotation(String const& name) const;
    /// An empty name is ignored.
    void setAnnotation(String const& name, Any const& value) const;
};

namespace internal {

/// Makes `value` readable as a property of `module`.
void publish_member(Module const& module, String const& name, Any const& value);

/// Makes `property` one of `module`.
void publish_property(Module const& module, String const& name, Property const& property);

} // namespace internal

} // namespace zelk
