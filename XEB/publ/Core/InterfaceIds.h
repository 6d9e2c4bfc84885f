#pragma once

#include <cstdint>
#include <type_traits>

namespace xeb {

class I_AspectHost;
class I_Disk_Location;
class I_File;
class I_FldBlob;
class I_ForeignPlugin;
class I_IStream;
class I_Location;
class I_LogFile;
class I_OStream;
class I_Property;
class I_PropertyContainer;
class I_RemoteProxy;
class I_RowSet;
class I_Serializable;
class I_Set;
class I_SetIterator;
class I_Table;
class I_Type;
class I_Type_Enumerated;
class I_Unknown;
class I_Value;
class I_ValueApproximate;
class I_ValueArray;
class I_ValueBinary;
class I_ValueCompound;
class I_ValueDate;
class I_ValueDateTime;
class I_ValueJson;
class I_ValueTime;
class I_ValueVariant;

namespace wsql {
class I_SqlDatabase;
}

namespace internal {

template <class Interface, uint32_t Id>
struct InterfaceRow {
    using type = Interface;
    static constexpr uint32_t id = Id;
};

template <class... Rows>
struct InterfaceList {
    /// The id of `Interface`, or 0 when it has none.
    template <class Interface>
    static constexpr uint32_t kIdOf = ((std::is_same_v<Interface, typename Rows::type> ? Rows::id : 0) + ...);
};

/// Every interface that can be asked for by id. The ids are shared with the sibling libraries and never change.
/// The interfaces that say what an object is stand before those that it has besides.
// clang-format off
using KnownInterfaces = InterfaceList<
    InterfaceRow<I_Value, 2201>,
    InterfaceRow<I_Set, 1906>,
    InterfaceRow<I_RowSet, 1802>,
    InterfaceRow<I_SetIterator, 1907>,
    InterfaceRow<I_Property, 1601>,
    InterfaceRow<I_PropertyContainer, 1602>,
    InterfaceRow<I_File, 602>,
    InterfaceRow<I_Disk_Location, 402>,
    InterfaceRow<I_Location, 1003>,
    InterfaceRow<I_IStream, 902>,
    InterfaceRow<I_OStream, 1501>,
    InterfaceRow<I_LogFile, 1005>,
    InterfaceRow<I_Table, 2001>,
    InterfaceRow<I_Type, 2004>,
    InterfaceRow<wsql::I_SqlDatabase, 1905>,

    InterfaceRow<I_ValueBinary, 2202>,
    InterfaceRow<I_ValueDate, 2203>,
    InterfaceRow<I_ValueDateTime, 2204>,
    InterfaceRow<I_ValueTime, 2205>,
    InterfaceRow<I_ValueApproximate, 2206>,
    InterfaceRow<I_ValueCompound, 2210>,
    InterfaceRow<I_ValueVariant, 2211>,
    InterfaceRow<I_ValueArray, 2212>,
    InterfaceRow<I_ValueJson, 2213>,
    InterfaceRow<I_Type_Enumerated, 2006>,
    InterfaceRow<I_FldBlob, 603>,
    InterfaceRow<I_RemoteProxy, 301>,
    InterfaceRow<I_Serializable, 1901>,
    InterfaceRow<I_ForeignPlugin, 608>,
    InterfaceRow<I_AspectHost, 101>>;
// clang-format on

template <class Interface>
consteval uint32_t InterfaceIdOf()
{
    constexpr uint32_t id = std::is_same_v<Interface, I_Unknown> ? 1 : KnownInterfaces::kIdOf<Interface>;
    static_assert(id != 0, "This interface has no id.");
    return id;
}

} // namespace internal

/// The argument with which `QueryInterface` is asked for `Interface`.
template <class Interface>
inline constexpr uint32_t kInterfaceId = internal::InterfaceIdOf<std::remove_const_t<Interface>>();

} // namespace xeb
