/*
 * Decides which ICU statuses a caller can carry on with and turns the others into exceptions.
 */
#include "kernel/text/IcuStatus.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/I_Converter.h"

#include <new>

namespace kernel {

static_assert(xeb::ConversionStatus::kOk == U_ZERO_ERROR);
static_assert(xeb::ConversionStatus::kBufferTooSmall == U_BUFFER_OVERFLOW_ERROR);

void ThrowUnlessDoneOrCut(int32_t status)
{
    auto const code = static_cast<UErrorCode>(status);
    // Warnings count as success, for example the one for a result that fills its buffer and leaves
    // no room for a terminator.
    if (U_SUCCESS(code) || code == U_BUFFER_OVERFLOW_ERROR)
        return;
    if (code == U_MEMORY_ALLOCATION_ERROR)
        throw std::bad_alloc();
    throw xeb::xExternalError(xeb::xExternalError::kDefaultCode, u_errorName(code));
}

} // namespace kernel
