#pragma once

#include "XEB/publ/Core/InterfaceIds.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace xeb {

/// Holds one reference to an object derived from `I_Unknown`, or nothing. `T` may be const.
template <class T>
class smart_ptr {
public:
    using element_type = T;

    constexpr smart_ptr() noexcept = default;
    constexpr smart_ptr(std::nullptr_t) noexcept {}

    /// Adds a reference; this is how an object that a factory hands out with a count of 0 is adopted.
    smart_ptr(T* object) noexcept : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }

    smart_ptr(smart_ptr const& other) noexcept : smart_ptr(other.m_object) {}
    smart_ptr(smart_ptr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    smart_ptr(smart_ptr<U> const& other) noexcept : smart_ptr(other.m_object)
    {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    smart_ptr(smart_ptr<U>&& other) noexcept : m_object(std::exchange(other.m_object, nullptr))
    {}

    ~smart_ptr()
    {
        if (m_object)
            m_object->Release();
    }

    /// Holds the new object before it releases the old one.
    smart_ptr& operator=(smart_ptr other) noexcept
    {
        swap(other);
        return *this;
    }

    void swap(smart_ptr& other) noexcept { std::swap(m_object, other.m_object); }
    void reset() noexcept { smart_ptr().swap(*this); }

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    /// Asks the object for an interface, without adding a reference. An empty pointer gives null.
    void* QueryInterface(uint32_t id) const { return m_object ? m_object->QueryInterface(id) : nullptr; }

    template <class U>
    bool operator==(smart_ptr<U> const& other) const noexcept
    {
        return m_object == other.get();
    }
    bool operator==(T const* other) const noexcept { return m_object == other; }

private:
    template <class>
    friend class smart_ptr;

    T* m_object = nullptr;
};

/// Makes a `T` and takes its first reference.
template <class T, class... Args>
smart_ptr<T> make_smart(Args&&... args)
{
    return new T(std::forward<Args>(args)...);
}

/// The `Interface` of an object, const when the object is. Empty when the object is null or does not have it.
template <class Interface, class T>
auto query_interface(T* object)
{
    using Result = std::conditional_t<std::is_const_v<T>, Interface const, Interface>;
    return smart_ptr<Result>(object ? static_cast<Result*>(object->QueryInterface(kInterfaceId<Interface>)) : nullptr);
}

template <class Interface, class T>
auto query_interface(smart_ptr<T> const& object)
{
    return query_interface<Interface>(object.get());
}

} // namespace xeb
