#pragma once

#include "zelk/objects/object_value_boxed_base.h"

#include <exception>
#include <mutex>
#include <ranges>

namespace zelk {
template <class T>
struct boxed_members;
} // namespace zelk

namespace zelk::internal {

template <class T>
concept smart_pointer = std::is_class_v<T> && requires(T const& pointer) {
    { pointer.get() } -> std::convertible_to<void const*>;
};

/// Whether `T` and everything that it contains have a trait. The standard containers claim to be copyable and
/// comparable whatever they hold.
template <class T, template <class> class Trait>
constexpr bool holds_throughout()
{
    if constexpr (!Trait<std::remove_const_t<T>>::value)
        return false;
    else if constexpr (requires {
                           typename T::first_type;
                           typename T::second_type;
                       })
        return holds_throughout<typename T::first_type, Trait>() && holds_throughout<typename T::second_type, Trait>();
    else if constexpr (std::ranges::range<T> && requires { typename T::allocator_type; })
        return holds_throughout<typename T::value_type, Trait>();
    else
        return true;
}

// Values are compared under their locks, where the comparisons of handles must not run.

template <class T>
        struct has_equality : std::bool_constant < !handle<T> &&
    requires(T const& value) {
    value == value;
}>{};

template <class T>
        struct has_order : std::bool_constant < !handle<T> &&
    !smart_pointer<T> && requires(T const& value) {
    value <=> value;
}>{};

/// Whether boxes of `T` are never the same value, not even a box as itself, however their values compare: so it is with
/// an exception handle. A type without `==`, such as a pointer that owns its deleter, is never the same either.
template <class T>
inline constexpr bool is_never_same = std::is_same_v<T, std::exception_ptr>;

/// The value of a box and the operations that every native type has.
template <class T>
class boxed_storage : public object_value_boxed_base {
public:
    using value_type = std::remove_const_t<T>;

    static constexpr bool IS_COPYABLE = holds_throughout<value_type, std::is_copy_constructible>();

    // What the containers replace.
    static constexpr type_function elements_type = nullptr;
    static constexpr type_function keys_type = nullptr;
    static constexpr type_function values_type = nullptr;

    template <class... Arguments>
    explicit boxed_storage(boxed_traits const& traits, Arguments&&... arguments)
        : object_value_boxed_base(traits), m_value(std::in_place, std::forward<Arguments>(arguments)...)
    {}

    /// A copy of the value.
    value_type value() const
    {
        return read([](value_type const& held) { return held; });
    }

    /// What `action` answers for the value while it is locked. It must not call back into the object system.
    template <class Action>
    auto read(Action const& action) const
    {
        std::lock_guard const lock(data_lock());
        return action(*m_value);
    }

    void* raw_value_pointer() const noexcept override { return const_cast<value_type*>(std::addressof(*m_value)); }

    std::optional<bool> convert_to_bool() const override
    {
        return converted<bool, std::is_constructible_v<bool, value_type const&>>();
    }
    std::optional<int64_t> convert_to_integer() const override
    {
        return converted<int64_t, std::is_integral_v<T> || std::is_enum_v<T>>();
    }
    std::optional<double> convert_to_float() const override { return converted<double, std::is_arithmetic_v<T>>(); }

    std::optional<uint64_t> item_count() const override
    {
        if constexpr (requires(value_type const& held) { boxed_members<value_type>::length(held); })
            return boxed_members<value_type>::length(value());
        else
            return std::nullopt;
    }

    std::optional<std::string> convert_to_string() const override
    {
        return converted<std::string, std::is_class_v<T> && !handle<value_type> &&
                                          std::is_constructible_v<std::string, value_type const&>>();
    }

protected:
    /// The same for an action that changes the value. The caller has tested the frozen flag.
    template <class Action>
    auto write(Action const& action)
    {
        std::lock_guard const lock(data_lock());
        return action(*m_value);
    }

    bool copy_from(object_value_boxed_base const& other) override
    {
        if constexpr (IS_SWAPPABLE && IS_COPYABLE) {
            // The old value ends in `copy`, and is destroyed after the box is unlocked.
            value_type copy = static_cast<boxed_storage const&>(other).value();
            write([&](value_type& held) { std::ranges::swap(held, copy); });
        }
        return IS_SWAPPABLE && IS_COPYABLE;
    }

    bool swap_locked(object_value_boxed_base& other) override
    {
        if constexpr (IS_SWAPPABLE)
            std::ranges::swap(*m_value, *static_cast<boxed_storage&>(other).m_value);
        return IS_SWAPPABLE;
    }

    bool equals_locked(object_value_boxed_base const& other) const override
    {
        if constexpr (is_never_same<value_type>)
            return false;
        else
            return holds_equal(other);
    }

    std::partial_ordering compare_locked(object_value_boxed_base const& other) const override
    {
        if constexpr (holds_throughout<value_type, has_order>())
            return *m_value <=> *static_cast<boxed_storage const&>(other).m_value;
        else
            return holds_equal(other) ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
    }

private:
    /// Both boxes are locked.
    bool holds_equal(object_value_boxed_base const& other) const
    {
        if constexpr (holds_throughout<value_type, has_equality>())
            return *m_value == *static_cast<boxed_storage const&>(other).m_value;
        else
            return false;
    }

    static constexpr bool IS_SWAPPABLE = !std::is_const_v<T> && std::swappable<value_type>;

    template <class Target, bool Offered>
    std::optional<Target> converted() const
    {
        if constexpr (Offered)
            return read([](value_type const& held) { return static_cast<Target>(held); });
        else
            return std::nullopt;
    }

    void release_contents() noexcept override { m_value.reset(); }

    std::optional<value_type> m_value;
};

} // namespace zelk::internal
