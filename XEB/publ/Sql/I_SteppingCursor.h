#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"

namespace xeb {
class I_Value;
}

namespace xeb::wsql {

/// What the cursors of the embedded engines have in common: rows are walked once, and columns count from 0.
class WSHARED_API I_SteppingCursor : public I_Unknown {
public:
    virtual uint32_t get_FieldCount() const = 0;
    virtual String const& get_FieldName(uint32_t index) const = 0;
    /// Moves to the next row, at first to the first, and tells whether there is one.
    virtual bool Step() = 0;
    /// The column's value in the current row.
    virtual smart_ptr<I_Value> get_Value(uint32_t index) const = 0;

    ~I_SteppingCursor() override;
};

} // namespace xeb::wsql
