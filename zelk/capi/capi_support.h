#pragma once

#include "zelk/capi/zelk_c.h"
#include "zelk/core/Error.h"
#include "zelk/values/String.h"

// What every function of the C interface does: turn handles into values and back, keep exceptions inside, and report
// failures through the calling thread's error slot.

namespace zelk::internal {

/// Stores a new Error made from `message` in `target`, releasing what it held.
void capi_set_error(Any& target, String const& message);
/// Stores `error` in the calling thread's slot, releasing what the slot held.
void capi_store_error(Any error) noexcept;
/// Stores a new Error of `message`, whose "{}" takes `value`, in the slot.
void capi_store_message(char const* message, Any const& value) noexcept;
/// The calling thread's slot.
Any& capi_error_slot() noexcept;

/// Keeps `value` alive until the calling thread's next call of this: what a pointer read from a lazy value or a weak
/// reference points into.
void capi_keep_for_thread(Any value) noexcept;

/// The value of a handle, borrowed: nothing is counted.
inline borrowed<Any> capi_value(_zelk_object* h) noexcept
{
    return borrowed<Any>(reinterpret_cast<object_value*>(h));
}

/// A handle that takes over the value's reference.
inline _zelk_object* capi_give(Any value) noexcept
{
    return reinterpret_cast<_zelk_object*>(detach(std::move(value)));
}

/// Runs `body`; an exception that leaves it goes into the slot as an Error, and the call answers `failed`.
template <class R, class Body>
R capi_guard(R failed, Body const& body) noexcept
{
    try {
        return body();
    } catch (...) {
        capi_store_error(Error::fromCurrentException());
        return failed;
    }
}

/// Whether `value` is an Error, which then goes into the slot: what every reader does first with the value it is given.
inline bool capi_takes_error(Any const& value) noexcept
{
    auto error = Error::cast(value);
    if (error)
        capi_store_error(error.unwrap());
    return error.has_value();
}

/// The kind test of the C interface: whether the handle holds a `T`. A failure goes into the slot, and the answer is
/// false.
template <class T>
bool capi_holds(_zelk_object* h) noexcept
{
    return capi_guard(false, [&] { return T::cast(*capi_value(h)).has_value(); });
}

/// The first step of every reader: the value as a `T`. An Error passed in goes into the slot, and so does a new Error
/// of `message` for a value of another kind.
template <class T>
Option<T> capi_cast(_zelk_object* h, char const* message)
{
    auto const valueView = capi_value(h);
    Any const& value = *valueView;
    if (capi_takes_error(value))
        return {};
    auto cast = T::cast(value);
    if (!cast)
        capi_store_message(message, value);
    return cast;
}

} // namespace zelk::internal
