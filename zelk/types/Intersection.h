#pragma once

#include "zelk/types/Type.h"

namespace zelk {
namespace internal {

template <class... Ts>
Type make_intersection_type()
{
    return Type::intersection({Ts::getType()...});
}

template <class... Ts>
bool holds_all(Any const& value)
{
    return (holds(Ts::descriptor, value) && ...);
}

} // namespace internal

/// A handle on a value that is of all of `Ts`, and that has the members of each.
template <class... Ts>
class Intersection : public virtual Ts... {
    ZELK_SUBSET_HANDLE_OF(Intersection, (internal::descriptors_of<Ts...>()), .test = internal::holds_all<Ts...>,
                          .make_type = internal::make_intersection_type<Ts...>)

    /// From a handle that is known to be all of them. Use `cast` for any other.
    template <internal::handle T>
        requires(!std::same_as<T, Intersection> && (std::is_base_of_v<Ts, T> && ...))
    Intersection(T const& value) noexcept : Any(value)
    {}
};

} // namespace zelk
