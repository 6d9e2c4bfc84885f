#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/types/Importance.h"

namespace zelk {

/// Describes a property of a class or of one object.
class WSHARED_API Property : public virtual I_Cloneable,
                             public virtual I_HasAnnotations,
                             public virtual I_HasDoc,
                             public virtual I_RuntimeOnly {
    ZELK_HANDLE(Property, .shell_fields = 6, .shell_bits = {CastBit::I_Cloneable, CastBit::I_RuntimeOnly})

    static inline constinit meta_field<Any> const $_getter{"_getter", 0};
    static inline constinit meta_field<Any> const $_setter{"_setter", 1};
    static inline constinit meta_field<String> const $_doc{"_doc", 2};
    static inline constinit meta_field<Any> const $_class{"_class", 3};
    static inline constinit meta_field<Any> const $_importance{"_importance", 4};
    static inline constinit meta_field<Any> const $_annotations{"_annotations", 5};

    static inline constinit meta_property<I_Callable_Generic const> const $$getter{"getter"};
    static inline constinit meta_property<Option<I_Callable<None>> const> const $$setter{"setter"};
    static inline constinit meta_property<Importance> const $$importance{"importance"};
    static inline constinit meta_method<Any> const $getValue{"getValue"};

    /// The getter takes the object, the setter the object and the value; an independent one is not given the object.
    Property(I_Callable_Generic const& getter, I_Callable_Generic const& setter, String const& doc);
    /// A property that is read-only.
    Property(I_Callable_Generic const& getter, String const& doc);

    I_Callable_Generic getter() const;
    Option<I_Callable<None>> setter() const;
    /// The class that defines the property, or None.
    Option<Class_Generic> definingClass() const;

    /// What the getter answers for `object`, which may be an Error. A constant getter is not called; an independent
    /// one, or one without parameters, is called without the object.
    Any getValue(Any const& object) const;

    /// The stored text, else the doc of the getter, else the empty String.
    String doc() const;
    /// Tells no watcher.
    void setDoc(String const& doc) const;

    /// DEFAULT unless one is stored.
    Importance importance() const;
    /// Tells no watcher.
    void setImportance(Importance importance) const;

    /// A new descriptor with the same getter, setter, doc, class, importance and annotation map, through the
    /// descriptor's "clone". Throws when that gives no Property.
    Property clone() const;
    Result<Property> deepClone() const;

    // The annotations, in a map that the descriptor shares only with its clones. Watchers hear of each change as one
    // of "annotations".

    /// A new map, also without annotations.
    HashMap<String, Any> annotations() const;
    Option<Any> annotationValue(String const& name) const;
    bool hasAnnotation(String const& name) const;
    void removeAnnotation(String const& name) const;
    /// An empty name changes nothing; neither does a first annotation of a frozen descriptor.
    void setAnnotation(String const& name, Any const& value) const;
};

} // namespace zelk
