#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Values/I_Value.h"
#include "platform/Export.h"

namespace xeb {

/// The parts of a value that joins several values in a fixed order, such as the key of an index over several fields.
class WSHARED_API I_ValueCompound : public I_Unknown {
public:
    /// Whether the index key of some sub-value varies in length.
    virtual bool get_IsVariableLength() const = 0;

    /// The sub-value at `index`, counted from 1, borrowed from the compound; null when there is none.
    virtual I_Value* get_SubValue(uint16_t index) = 0;
    virtual I_Value* get_SubValue(uint16_t index) const = 0;

    virtual uint32_t get_SubValueCount() const = 0;

    /// How many leading sub-values take part when this value is searched for in an index; at first all.
    virtual uint32_t get_EffectiveSubValueCount() const = 0;
    virtual void put_EffectiveValueCount(uint32_t count) = 0;

    /// The compound's own array. Its values may be changed, but not added to or removed.
    virtual smart_ptr<ArrayOfValues> get_SubValues() const = 0;
};

} // namespace xeb
