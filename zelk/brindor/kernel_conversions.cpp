#include "zelk/brindor/kernel_conversions.h"

#include "zelk/core/Error.h"
#include "zelk/objects/object_value_string.h"

#include <climits>
#include <limits>

namespace zelk::brindor {

zelk::String String(xeb::String const& text)
{
    return zelk::String::fromUtf16(text.begin(), text.length());
}

xeb::String kernel_string(zelk::String const& text)
{
    // The bytes of an ASCII text are its units, so it needs no UTF-16 copy of its own on the way.
    auto const& stored = zelk::internal::string_object_of(text);
    bool const isAscii = stored.is_ascii();
    auto const length = isAscii ? stored.u8_length() : text.size();
    // A foundation string counts its units in 32 bits.
    if (length > INT32_MAX)
        throw Error(zelk::String("A text of {} units is too long for the kernel.").arg(length));
    if (isAscii)
        return {stored.u8_data(), static_cast<int32_t>(length)};
    return {text.data(), static_cast<int32_t>(length)};
}

uint32_t kernel_length(int64_t length)
{
    if (length < 0 || length > std::numeric_limits<uint32_t>::max())
        throw invalid_argument(length);
    return static_cast<uint32_t>(length);
}

Error invalid_argument(Any const& value)
{
    Error error(zelk::String("Invalid argument: {}.").arg(value));
    error.setValue(value);
    return error;
}

} // namespace zelk::brindor
