#pragma once

#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk::brindor {

/// A store of pairs of keys and values, owned by a database, a table or a link.
class WSHARED_API KeyValue : public virtual I_HasName,
                             public virtual I_RuntimeOnly,
                             public KernelHandle<KeyValue, xeb::I_KeyValue> {
    ZELK_HANDLE(KeyValue)

    static inline constinit meta_field<Box> const $_keyvalue{"_keyvalue", 0};
    static constexpr auto const& $_kernel = $_keyvalue;

    /// A new instance that holds `pointer`, a null one too; the members of an empty one fail with "Empty pointer.".
    explicit KeyValue(xeb::smart_ptr<xeb::I_KeyValue> pointer) : Any(boxing(std::move(pointer))) {}

    xeb::smart_ptr<xeb::I_KeyValue> getKeyValuePtr() const { return pointer(); }
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::I_KeyValue> {
    using type = zelk::brindor::KeyValue;
};
