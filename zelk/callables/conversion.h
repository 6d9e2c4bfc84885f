#pragma once

#include "zelk/core/Union.h"

namespace zelk {

/// How a native type crosses the border of a closure. Specialise it to let native functions take or return a type:
///
///     template <> struct zelk::conversion<std::filesystem::path> {
///         using handle = String;
///         static std::filesystem::path from(Any const& checked);
///         static Any to(std::filesystem::path const& path);
///     };
///
/// `handle` is the handle class that stands for the type. `from` gets a value that is already one of those; it may
/// throw. Either function may be left out when the type travels one way only. For a member function of a class that is
/// no handle, `from` of that class answers a pointer or a smart pointer to the object.
template <class T>
struct conversion;

template <internal::handle T>
struct conversion<T> {
    using handle = T;
    static internal::borrowed<T> from(Any const& checked) noexcept { return internal::borrow<T>(checked); }
    static Any to(Any value) noexcept { return value; }
};

} // namespace zelk
