/*
 * Converts between length-prefixed and NUL-terminated texts, clamping the count before the copy.
 */
#include "XEB/publ/Util_classes/PascalText.h"

#include <algorithm>
#include <cstring>

namespace xeb {

void c2pstrcpy(char const* source, uint8_t* target, uint16_t maximum)
{
    if (!source || !target)
        return;

    size_t const length = std::min<size_t>({std::strlen(source), maximum, UINT8_MAX});
    std::memmove(target + 1, source, length);
    // Written last: when source and target are the same buffer, this byte overwrites the first
    // source character, which memmove has already moved.
    target[0] = static_cast<uint8_t>(length);
}

void p2cstrcpy(uint8_t const* source, char* target, uint16_t maximum)
{
    if (!source || !target)
        return;

    size_t const length = std::min<size_t>(source[0], maximum);
    std::memmove(target, source + 1, length);
    target[length] = '\0';
}

} // namespace xeb
