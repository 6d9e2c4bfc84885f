#pragma once

#include "zelk/types/Type.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/String.h"

namespace zelk {
namespace internal {

/// The Type of the values that the handle class casts, under that class's name.
WSHARED_API Type make_subset_type(type_descriptor const& handle);

} // namespace internal

/// A `String` or a `ByteArray` that is known not to be empty. One comes from `cast` or from `splitSkipEmpty`.
template <class T>
class NonEmpty : public T {
    static_assert(std::same_as<T, String> || std::same_as<T, ByteArray>);

    static inline constinit internal::handle_state _handleState{};

    static bool test(Any const& value)
    {
        return internal::holds(T::descriptor, value) && !internal::borrow<T>(value)->isEmpty();
    }

    static Type makeType() { return internal::make_subset_type(descriptor); }

public:
    static constexpr internal::type_descriptor descriptor{.form = internal::type_descriptor::Form::SUBSET,
                                                          .name = std::same_as<T, String> ? "NonEmpty<String>"
                                                                                          : "NonEmpty<ByteArray>",
                                                          .state = &_handleState,
                                                          .rule = {.test = test, .make_type = makeType},
                                                          .arguments = internal::descriptors_of<T>()};
    ZELK_HANDLE_MEMBERS(NonEmpty)
};

} // namespace zelk
