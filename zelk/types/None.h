#pragma once

#include "zelk/core/handle.h"

namespace zelk {
namespace internal {

WSHARED_API Type make_none_type();

} // namespace internal

/// No value. The handle that it makes is empty.
///
/// The shared none object counts as None too, for every cast and in every union. Only `None::getType()` refuses it.
class WSHARED_API None : public Any {
    ZELK_HANDLE(None, .kinds = {ObjectType::NONE}, .test = internal::is_plain_none, .prototype = false,
                .make_type = internal::make_none_type)

    None() noexcept {}

    /// The shared none object if `value` is None, else an empty handle.
    static Option<None> cast(Any const& value);
};

/// Whether `value` is None, or a computed value or weak reference that stands for None.
WSHARED_API bool is_none(Any const& value);

} // namespace zelk
