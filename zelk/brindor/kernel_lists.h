#pragma once

#include "XEB/publ/Core/Array.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/collections/List.h"

namespace zelk::brindor {

/// A new instance of `Handle` for each pointer of a kernel array that its owner keeps, in order. A null array gives
/// an empty list. The owner's reference is held until the list is built.
template <class Handle, class Owner, class Array>
List<Handle> kernel_list(xeb::smart_ptr<Owner> const& owner, Array const* array)
{
    List<Handle> list;
    if (!array)
        return list;
    using Interface = typename Handle::interface_type;
    for (uint32_t index = 0; index < array->get_Count(); ++index)
        list.append(Handle(xeb::smart_ptr<Interface>(static_cast<Interface*>((*array)[index])))).unwrap();
    (void)owner;
    return list;
}

} // namespace zelk::brindor
