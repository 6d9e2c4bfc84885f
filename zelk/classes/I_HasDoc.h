#pragma once

#include "zelk/core/handle.h"

namespace zelk {
namespace internal {

WSHARED_API bool has_doc(Any const& value);

} // namespace internal

/// An object that carries its documentation: a callable, a class, an instance of this interface, or an object that has
/// been given a property "doc" of its own.
class WSHARED_API I_HasDoc : public virtual Any {
    ZELK_HANDLE(I_HasDoc, .kinds = {ObjectType::CALLABLE, ObjectType::CLASS}, .test = internal::has_doc)

    static inline constinit meta_property<String> const $$doc{"doc"};

    /// Empty when there is none, or it cannot be read.
    String doc() const;
};

} // namespace zelk
