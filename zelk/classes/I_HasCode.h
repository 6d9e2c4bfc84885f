#pragma once

#include "zelk/core/handle.h"

namespace zelk {
namespace internal {

WSHARED_API bool has_code(Any const& value);

} // namespace internal

class I_Language;

/// An object that was made from source code: a callable, or anything with a property "code".
class WSHARED_API I_HasCode : public virtual Any {
    ZELK_HANDLE(I_HasCode, .kinds = {ObjectType::CALLABLE}, .bit = CastBit::I_HasCode, .test = internal::has_code)

    static inline constinit meta_property<String> const $$code{"code"};
    static inline constinit meta_property<Option<I_Language>> const $$language{"language"};
    static inline constinit meta_property<String> const $$languageName{"languageName"};

    // What cannot be read is empty, or None.
    String code() const;
    Option<I_Language> language() const;
    String languageName() const;
};

} // namespace zelk
