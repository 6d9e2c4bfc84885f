#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// An object that carries named values about itself. Callables and classes keep theirs under their own lock.
class WSHARED_API I_HasAnnotations : public virtual Any {
    ZELK_HANDLE(I_HasAnnotations, .kinds = {ObjectType::CALLABLE, ObjectType::CLASS})

    static inline constinit meta_method<Option<Any>> const $annotationValue{"annotationValue"};
    static inline constinit meta_method<Boolean> const $hasAnnotation{"hasAnnotation"};
    static inline constinit meta_method<None> const $removeAnnotation{"removeAnnotation"};
    static inline constinit meta_method<None> const $setAnnotation{"setAnnotation"};
    static inline constinit meta_property<HashMap<String, Any>> const $$annotations{"annotations"};

    /// The value, None, or the Error of an object that cannot answer.
    Option<Any> annotationValue(String const& name) const;

    // An object that cannot answer has no annotations, and its Errors are dropped.

    HashMap<String, Any> annotations() const;
    bool hasAnnotation(String const& name) const;
    void removeAnnotation(String const& name) const;
    /// An empty name changes nothing.
    void setAnnotation(String const& name, Any const& value) const;
};

namespace internal {

/// Sets every annotation of `from` on `to`, one by one; a name that `to` has already takes the value of `from`.
/// Nothing happens when either has no annotations.
WSHARED_API void copy_annotations(Any const& from, Any const& to);

} // namespace internal

} // namespace zelk
