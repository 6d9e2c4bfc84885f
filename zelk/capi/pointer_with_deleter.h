#pragma once

#include <compare>
#include <utility>

namespace zelk::internal {

/// A native pointer that a C caller hands over with the function that frees it. It owns the pointer alone: it
/// cannot be copied, a move hands the ownership on, and its deleter runs once, with the address of the stored
/// pointer, when the last owner goes.
struct pointer_with_deleter {
    using deleter_type = void (*)(void*);

    pointer_with_deleter(void* pointer, deleter_type deleter) noexcept : pointer(pointer), deleter(deleter) {}
    pointer_with_deleter(pointer_with_deleter const&) = delete;
    pointer_with_deleter(pointer_with_deleter&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)), deleter(std::exchange(other.deleter, nullptr))
    {}
    pointer_with_deleter& operator=(pointer_with_deleter const&) = delete;
    pointer_with_deleter& operator=(pointer_with_deleter&& other) noexcept
    {
        std::swap(pointer, other.pointer);
        std::swap(deleter, other.deleter);
        return *this;
    }
    ~pointer_with_deleter()
    {
        if (deleter)
            deleter(&pointer);
    }

    /// Boxes order by their pointers. There is no `==`: no box is the same value as another, since each owns its
    /// pointer alone.
    friend std::strong_ordering operator<=>(pointer_with_deleter const& a, pointer_with_deleter const& b) noexcept
    {
        return std::compare_three_way()(a.pointer, b.pointer);
    }

    void* pointer;
    deleter_type deleter;
};

} // namespace zelk::internal
