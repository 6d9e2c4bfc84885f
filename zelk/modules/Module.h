#pragma once

#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/types/Importance.h"

namespace zelk {

/// A name space of classes and functions. Each of them is also a property of the module.
///
/// Modules are made by `get_module`. Any thread may add members while others read them.
class WSHARED_API Module : public virtual I_HasAnnotations,
                           public virtual I_HasDoc,
                           public virtual I_HasName,
                           public virtual I_RuntimeOnly {
    ZELK_HANDLE(Module, .shell_fields = 6, .shell_bits = {CastBit::I_HasName, CastBit::I_RuntimeOnly})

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

    /// A second callable under a name makes a multimethod of the two, and further ones are added to it.
    Result<None> addCallable(String const& name, I_Callable_Generic const& function) const;
    /// Adds the class under its own name, in place of any other of that name.
    Result<None> addClass(Class_Generic const& type) const;

    Option<I_Callable_Generic> findCallable(String const& name) const;
    /// The class added under that name, or else the value of the module's property, if that is a class.
    Option<Class_Generic> findClass(String const& name) const;
    /// A new map of the classes added to the module, by name, in the order they were added.
    HashMap<String, Class_Generic> classes() const;
};

namespace internal {

/// Makes `value` readable as a property of `module`.
void publish_member(Module const& module, String const& name, Any const& value);

/// Makes `property` one of `module`.
void publish_property(Module const& module, String const& name, Property const& property);

} // namespace internal

} // namespace zelk
