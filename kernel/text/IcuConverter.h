#pragma once

#include "XEB/publ/Core/I_Converter.h"

#include <mutex>

#include <unicode/ucnv.h>

namespace kernel {

/// The converter for any encoding that ICU knows. ICU's converter has state, so conversions take turns.
class IcuConverter final : public xeb::I_Converter {
public:
    /// An unknown name throws `xInvalidCharSetError`.
    explicit IcuConverter(char const* encoding);

    uint8_t get_MaxCharSize() const override;
    int32_t FromUTF16(char* target, int32_t capacity, char16_t const* source, int32_t length, int32_t& status) override;
    int32_t ToUTF16(char16_t* target, int32_t capacity, char const* source, int32_t length, int32_t& status) override;

private:
    icu::LocalUConverterPointer m_converter;
    std::mutex m_mutex;
};

} // namespace kernel
