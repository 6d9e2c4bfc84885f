#pragma once

#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Values/I_ValueApproximate.h"
#include "XEB/publ/Values/Value_Numeric.h"

namespace xeb {

/// A FLOAT or DOUBLE value with the precision and scale that shape its text.
///
/// The text is "%*.*f" in fewer than `get_MaxChars` characters: first the padding gives way, then the decimals.
/// A number whose whole part is too long is written with an exponent and enough digits to be read back.
template <uint32_t kCode>
class WSHARED_API Value_Approximate_Imp : public RefCounted<Value_Numeric<kCode>, I_ValueApproximate> {
public:
    static constexpr uint16_t kDefaultPrecision =
        kCode == TypeCode::kFloat ? gFloatDefaultPrecision : gDoubleDefaultPrecision;
    static constexpr uint16_t kDefaultScale = kCode == TypeCode::kFloat ? gFloatDefaultScale : gDoubleDefaultScale;

    Value_Approximate_Imp() = default;
    Value_Approximate_Imp(uint16_t precision, uint16_t scale) : m_precision(precision), m_scale(scale) {}

    smart_ptr<I_Value> Clone(bool withValue = true) const override;

    uint16_t get_Precision() const override { return m_precision; }
    void put_Precision(uint16_t precision) override { m_precision = precision; }
    uint16_t get_Scale() const override { return m_scale; }
    void put_Scale(uint16_t scale) override { m_scale = scale; }

protected:
    ShortText Print() const override;

private:
    uint16_t m_precision = kDefaultPrecision;
    uint16_t m_scale = kDefaultScale;
};

using Value_float = Value_Approximate_Imp<TypeCode::kFloat>;
using Value_float_imp = Value_float;
using Value_float_null = Value_Nullable<Value_float>;

using Value_double = Value_Approximate_Imp<TypeCode::kDouble>;
using Value_double_imp = Value_double;
using Value_double_null = Value_Nullable<Value_double>;

extern template class Value_Approximate_Imp<TypeCode::kFloat>;
extern template class Value_Approximate_Imp<TypeCode::kDouble>;
extern template class Value_Nullable<Value_float>;
extern template class Value_Nullable<Value_double>;

} // namespace xeb
