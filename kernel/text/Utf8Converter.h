#pragma once

#include "XEB/publ/Core/I_Converter.h"

namespace kernel {

/// The converter for UTF-8. It has no state, so threads share it without a lock. Malformed input becomes U+FFFD.
class Utf8Converter final : public xeb::I_Converter {
public:
    uint8_t get_MaxCharSize() const override;
    int32_t FromUTF16(char* target, int32_t capacity, char16_t const* source, int32_t length, int32_t& status) override;
    int32_t ToUTF16(char16_t* target, int32_t capacity, char const* source, int32_t length, int32_t& status) override;
};

} // namespace kernel
