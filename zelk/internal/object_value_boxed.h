/*
 * Wraps a movable C++ value as an object: code that knows only the base can ask for the stored
 * type, while the template keeps the value in an optional that is emptied on release.
 */
#pragma once

#include "zelk/core/Any.h"

#include <mutex>
#include <optional>
#include <typeinfo>

namespace zelk::internal {

/// A native value held in an object.
class WSHARED_API object_value_boxed_base : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::BOXED;

    virtual std::type_info const& native_type() const noexcept = 0;

protected:
    object_value_boxed_base() noexcept : object_value(KIND) {}
};

template <class T>
class object_value_boxed final : public object_value_boxed_base {
public:
    explicit object_value_boxed(T value) : _value(std::move(value)) {}

    std::type_info const& native_type() const noexcept override { return typeid(T); }

    T value() const
    {
        // The value is copied under the lock, and the optional must still be filled.
        std::lock_guard const lock(data_lock());
        return *_value;
    }

private:
    void release_contents() noexcept override { _value.reset(); }

    std::optional<T> _value;
};

} // namespace zelk::internal
