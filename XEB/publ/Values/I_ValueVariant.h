#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Values/I_Value.h"
#include "platform/Export.h"

namespace xeb {

/// The content of a value that holds one value of any other kind.
class WSHARED_API I_ValueVariant : public I_Unknown {
public:
    /// The type code that the held value was stored with; 0 when nothing is held.
    virtual uint32_t get_VariantValueType() const = 0;

    /// A fresh copy of the held value, or null when nothing is held. Every kind of text comes back as a STRING.
    /// Throws `xValueError` when the stored bytes are not a value.
    virtual smart_ptr<I_Value> get_VariantValue() const = 0;

    /// Holds a copy of `value`; an absent or null one acts as `put_IsNull(true)`. Throws `xFeatureError`, and changes
    /// nothing, for an enumerated, object-pointer, variant, compound or user-defined value.
    virtual void put_VariantValue(smart_ptr<I_Value const> value) = 0;
};

} // namespace xeb
