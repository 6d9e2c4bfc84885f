#pragma once

#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_RuntimeOnly.h"

#include <optional>

namespace zelk {

/// Describes a field of a class: its type, doc, annotations, first value and flags, but not its value.
///
/// Each member reaches its slot by position and holds the descriptor's lock only to read or swap it. Every setter
/// tells the watchers of its property, also when the value does not change; none looks at the frozen flag.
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

    static inline constinit meta_property<Option<Type>> const $$type{"type"};
    static inline constinit meta_property<Boolean> const $$versioned{"versioned"};
    static inline constinit meta_property<Boolean> const $$persistent{"persistent"};
    static inline constinit meta_property<Boolean> const $$local{"local"};
    static inline constinit meta_property<Boolean> const $$indexed{"indexed"};
    static inline constinit meta_property<Any> const $$initialValue{"initialValue"};
    static inline constinit meta_property<Option<I_Callable_Generic>> const $$initializer{"initializer"};
    static inline constinit meta_property<Option<Integer>> const $$fixedIndex{"fixedIndex"};

    /// A field without a type.
    Field();

    /// The stored text, or the empty String.
    String doc() const;
    void setDoc(String const& doc) const;

    /// The type, which a text or a callable given to `setType` becomes on the first call. One that cannot be resolved
    /// is dropped, and None answered; a frozen descriptor keeps what it has and resolves it again each time.
    Option<Type> type() const;
    void setType(Type const& type) const;
    /// A type text, read by the first `type()`.
    void setType(String const& text) const;
    /// A function of nothing that gives the Type, called by the first `type()`.
    void setType(I_Callable<Type> const& function) const;
    void resetType() const;

    /// The value with which the field of a new instance starts, or None.
    Option<Any> initialValue() const;
    void setInitialValue(Any const& value) const;
    void resetInitialValue() const;

    /// The function that makes the first value of the field, or None.
    Option<I_Callable_Generic> initializer() const;
    void setInitializer(I_Callable_Generic const& function) const;
    void resetInitializer() const;

    /// The slot that the field asks for in its class's instances, or None. It is not checked here.
    Option<Integer> fixedIndex() const;
    void setFixedIndex(Integer const& index) const;
    void resetFixedIndex() const;

    bool isPersistent() const;
    bool isLocal() const;
    bool isVersioned() const;
    bool isIndexed() const;
    void setPersistent(bool persistent) const;
    void setLocal(bool local) const;
    void setVersioned(bool versioned) const;
    void setIndexed(bool indexed) const;

    // The annotations, in a map that only the descriptor holds. Watchers hear of each change as one of "annotations".

    /// A new map, also without annotations.
    HashMap<String, Any> annotations() const;
    Option<Any> annotationValue(String const& name) const;
    bool hasAnnotation(String const& name) const;
    void removeAnnotation(String const& name) const;
    /// An empty name changes nothing; neither does a first annotation of a frozen descriptor.
    void setAnnotation(String const& name, Any const& value) const;

private:
    void store(uint32_t index, Any value, meta_property_untyped property) const;
};

namespace internal {

/// What a field's type given as a Type, a type text or a function of nothing that gives a Type comes to: the Type, or
/// an empty handle for one that cannot be resolved; nothing for a value that is none of the three, which stays as it
/// is.
WSHARED_API std::optional<Any> resolve_field_type(Any const& given);

} // namespace internal
} // namespace zelk
