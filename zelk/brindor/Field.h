#pragma once

#include "XEB/publ/Interfaces/I_Field.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk::brindor {

/// A field of a table, with its value in the table's current record.
class WSHARED_API Field : public virtual I_HasName,
                          public virtual I_RuntimeOnly,
                          public KernelHandle<Field, xeb::I_Field> {
    ZELK_HANDLE(Field)

    static inline constinit meta_field<Box> const $_field{"_field", 0};
    static constexpr auto const& $_kernel = $_field;

    /// A new instance that holds `pointer`, a null one too; the members of an empty one fail with "Empty pointer.".
    explicit Field(xeb::smart_ptr<xeb::I_Field> pointer) : Any(boxing(std::move(pointer))) {}

    xeb::smart_ptr<xeb::I_Field> getFieldPtr() const { return pointer(); }
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::I_Field> {
    using type = zelk::brindor::Field;
};
