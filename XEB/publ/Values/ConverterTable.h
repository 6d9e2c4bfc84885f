#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace xeb {

class I_Value;

/// Writes the value of `source` into `target`. The null states are the caller's to manage.
using ValueConverter = void (*)(I_Value const* source, I_Value* target);

/// The converter between two type codes, or null when the pair has none. The table is constant.
WSHARED_API ValueConverter get_Convertor(uint32_t sourceCode, uint32_t targetCode);

/// A converter that is looked up once and used for many values.
class TypeConverter {
public:
    TypeConverter(uint32_t sourceCode, uint32_t targetCode) : m_converter(get_Convertor(sourceCode, targetCode)) {}

    bool IsGood() const { return m_converter != nullptr; }

    /// Does nothing unless `IsGood`.
    void DoConversion(I_Value const* source, I_Value* target) const
    {
        if (m_converter)
            m_converter(source, target);
    }

private:
    ValueConverter m_converter;
};

} // namespace xeb
