/*
 * Copies and fills UTF-16 buffers; counts are units, not bytes, and zero or less touches nothing.
 */
#include "XEB/publ/Util_classes/WideMemory.h"

#include <algorithm>

namespace xeb {

char16_t* wu_memcpy(char16_t* target, char16_t const* source, int count)
{
    std::copy_n(source, count, target);
    return target;
}

char16_t* wu_memset(char16_t* target, char16_t unit, int count)
{
    std::fill_n(target, count, unit);
    return target;
}

} // namespace xeb
