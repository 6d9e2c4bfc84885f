#pragma once

#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk {

/// Describes a field of a class.
class WSHARED_API Field : public virtual I_HasAnnotations, public virtual I_HasDoc, public virtual I_RuntimeOnly {
    ZELK_HANDLE(Field, .shell_fields = 10, .shell_bits = {CastBit::I_RuntimeOnly})

    static inline constinit meta_field<Any> const $_type{"_type", 0};
    static inline constinit meta_field<String> const $_doc{"_doc", 1};
    static inline constinit meta_field<Boolean> const $_persistent{"_persistent", 2};
    static inline constinit meta_field<Boolean> const $_local{"_local", 3};
    static inline constinit meta_field<Boolean> const $_versioned{"_versioned", 4};
    static inline constinit meta_field<Boolean> const $_indexed{"_indexed", 5};
    static inline constinit meta_field<Any> const $_initialValue{"_initialValue", 6};
    static inline constinit meta_field<Any> const $_annotations{"_annotations", 7};
    static inline constinit meta_field<Any> const $_initializer{"_initializer", 8};
    static inline constinit meta_field<Any> const $_fixedIndex{"_fixedIndex", 9};

    /// A field without a type.
    Field();

    /// The stored text, or the empty String.
    String doc() const;
    /// Tells the watchers of "doc", also of a text that is already there.
    void setDoc(String const& doc) const;

    // The annotations, in a map that only the descriptor holds. Watchers hear of each change as one of "annotations".

    /// A new map, also without annotations.
    HashMap<String, Any> annotations() const;
    Option<Any> annotationValue(String const& name) const;
    bool hasAnnotation(String const& name) const;
    void removeAnnotation(String const& name) const;
    /// An empty name changes nothing; neither does a first annotation of a frozen descriptor.
    void setAnnotation(String const& name, Any const& value) const;
};

} // namespace zelk
