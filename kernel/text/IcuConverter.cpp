/*
 * Converts through one ICU converter that lives as long as the object. Both directions share it
 * and its mutex, and WithStatus carries the caller's integer status into ICU and back.
 */
#include "kernel/text/IcuConverter.h"

#include "XEB/publ/Core/Exceptions.h"
#include "kernel/text/IcuStatus.h"

namespace kernel {

IcuConverter::IcuConverter(char const* encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    m_converter.adoptInstead(ucnv_open(encoding, &status));
    if (U_FAILURE(status))
        throw xeb::xInvalidCharSetError(xeb::xInvalidCharSetError::kDefaultCode, encoding);
}

uint8_t IcuConverter::get_MaxCharSize() const
{
    return static_cast<uint8_t>(ucnv_getMaxCharSize(m_converter.getAlias()));
}

int32_t IcuConverter::FromUTF16(char* target, int32_t capacity, char16_t const* source, int32_t length, int32_t& status)
{
    std::lock_guard const lock(m_mutex);
    return WithStatus(status, [&](UErrorCode* code) {
        // ICU resets the converter at the start of this call, so nothing carries over from an
        // earlier text; the lock keeps another thread from doing so midway.
        return ucnv_fromUChars(m_converter.getAlias(), target, capacity, source, length, code);
    });
}

int32_t IcuConverter::ToUTF16(char16_t* target, int32_t capacity, char const* source, int32_t length, int32_t& status)
{
    std::lock_guard const lock(m_mutex);
    return WithStatus(status, [&](UErrorCode* code) {
        return ucnv_toUChars(m_converter.getAlias(), target, capacity, source, length, code);
    });
}

} // namespace kernel
