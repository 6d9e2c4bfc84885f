#pragma once

#include "XEB/publ/Values/Value_Variant.h"

namespace xeb {

/// The nullable VARIANT. Being null only hides the held value, which `put_IsNull(false)` shows again.
class WSHARED_API Value_Variant_null : public Value_Variant {
public:
    using Value_Variant::Value_Variant;

    smart_ptr<I_Value> Clone(bool withValue = true) const override;
    bool get_IsNullable() const override;
    bool get_IsNull() const override;
    void Assign(I_Value const& source) override;

protected:
    void ClearContent() override;
};

} // namespace xeb
