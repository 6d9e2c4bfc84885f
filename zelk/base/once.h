#pragma once

#include "platform/Export.h"
#include "zelk/base/function_ref.h"

#include <atomic>

namespace zelk::internal {

/// Holds the one recursive lock under which classes are described and changed, modules made and `once` values built.
class WSHARED_API definition_lock {
public:
    definition_lock();
    ~definition_lock();
    definition_lock(definition_lock const&) = delete;
    definition_lock& operator=(definition_lock const&) = delete;
};

/// The untyped core of `once`.
class WSHARED_API once_cell {
public:
    void const* peek() const noexcept { return _value.load(std::memory_order_acquire); }

    /// Stores what `make` gives, unless a value is there. After an exception the next call tries again.
    /// Throws `std::runtime_error`, naming `name`, when `make` comes back to this cell.
    void const* initialize(char const* name, function_ref<void const*()> make);

private:
    std::atomic<void const*> _value{nullptr};
    bool _busy = false;
};

/// A value that is made at first use and never destroyed. Declare it `constinit`.
template <class T>
class once {
public:
    template <class F>
    T const& get(char const* name, F const& make)
    {
        void const* value = _cell.peek();
        if (!value) [[unlikely]]
            value = _cell.initialize(name, [&]() -> void const* { return new T(make()); });
        return *static_cast<T const*>(value);
    }

private:
    once_cell _cell;
};

} // namespace zelk::internal
