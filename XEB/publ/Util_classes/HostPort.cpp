/*
 * Zeroes the host buffer before copying, which supplies the terminator.
 */
#include "XEB/publ/Util_classes/HostPort.h"

#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/NumberText.h"

#include <algorithm>

namespace xeb {

void SplitHostPort(char const* text, MemPtr<char>* host, int32_t& port)
{
    auto const whole = ViewOf(text);
    size_t const colon = whole.rfind(':');
    if (colon != whole.npos)
        port = ParseLong(whole.substr(colon + 1));

    std::ranges::fill(*host, '\0');
    // Without a colon, `colon` is `npos` and the whole text is taken as the host.
    if (host->get_Size() > 0)
        whole.substr(0, colon).copy(host->begin(), host->get_Size() - 1);
}

} // namespace xeb
