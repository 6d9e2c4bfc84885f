#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/InterfaceIds.h"

#include <array>
#include <atomic>
#include <type_traits>

namespace xeb {
namespace internal {

/// The count of one object. It belongs to the object and not to its value, so copying leaves it alone.
class WSHARED_API ReferenceCount {
protected:
    ReferenceCount() = default;
    ReferenceCount(ReferenceCount const&) noexcept {}
    ReferenceCount& operator=(ReferenceCount const&) noexcept { return *this; }
    ~ReferenceCount() = default;

    mutable std::atomic<uint32_t> m_refsCount = 0;
};

/// Stands in for the count in a class that inherits one. It is a template so that every level has a base of its own.
template <class... Bases>
class InheritedCount {};

template <class... Bases>
using CountFor =
    std::conditional_t<(std::is_base_of_v<ReferenceCount, Bases> || ...), InheritedCount<Bases...>, ReferenceCount>;

/// The `I_Unknown` that identifies `object`: its only one, or else that of its first known interface.
template <class Object, class Row, class... Rest>
I_Unknown const* IdentityOf(Object const* object, InterfaceList<Row, Rest...>)
{
    using Interface = typename Row::type;
    if constexpr (std::is_convertible_v<Object const*, I_Unknown const*>)
        return object;
    else if constexpr (std::is_convertible_v<Object const*, Interface const*>)
        return static_cast<Interface const*>(object);
    else
        return IdentityOf(object, InterfaceList<Rest...>{});
}

/// The table of `Object`: the identity, then every known interface that it derives from, then the end mark.
template <class Object, class... Rows>
auto MakeInterfaceTable(Object const* object, I_Unknown const* identity, InterfaceList<Rows...>)
{
    constexpr size_t kFound = (size_t{std::is_convertible_v<Object const*, typename Rows::type const*>} + ...);
    std::array<INTERFACE_ITEM, 1 + kFound + 1> table{};
    auto next = table.begin();

    auto const add = [&](uint32_t id, void const* part) {
        *next++ = {id, reinterpret_cast<uintptr_t>(part) - reinterpret_cast<uintptr_t>(object)};
    };
    auto const addIfDerived = [&]<class Interface, uint32_t Id>(InterfaceRow<Interface, Id>) {
        if constexpr (std::is_convertible_v<Object const*, Interface const*>)
            add(Id, static_cast<Interface const*>(object));
    };

    add(kInterfaceId<I_Unknown>, identity);
    (addIfDerived(Rows{}), ...);
    return table;
}

} // namespace internal

/// Derives from its arguments and implements `I_Unknown` for all of them at once:
///
///     class Set : public RefCounted<I_Set, I_Serializable, ForeignPlugin_imp>
///
/// The object answers every interface of InterfaceIds.h that any base has. `First` gives it its identity and its
/// constructors. When `First` is counted already, the other bases are added to it and share its count.
/// A copy starts with a count of 0, and assignment keeps the target's count.
template <class First, class... Others>
class RefCounted : public First, public Others..., public internal::CountFor<First, Others...> {
public:
    using First::First;

    uint32_t AddRef() const override { return ++this->m_refsCount; }

    uint32_t Release() const override
    {
        uint32_t const count = --this->m_refsCount;
        if (count == 0)
            Destroy();
        return count;
    }

    void* QueryInterface(uint32_t id) const override
    {
        return InterfaceTableQueryInterface(this, GetInterfaceTable(), id);
    }

    uint32_t get_RefsCount() const override { return this->m_refsCount.load(std::memory_order_relaxed); }

    /// The class's interface table, filled on the first call.
    INTERFACE_ITEM const* GetInterfaceTable() const
    {
        constexpr internal::KnownInterfaces known;
        static auto const table =
            internal::MakeInterfaceTable(this, internal::IdentityOf(static_cast<First const*>(this), known), known);
        return table.data();
    }

private:
    [[gnu::noinline]] void Destroy() const { delete this; }
};

} // namespace xeb
