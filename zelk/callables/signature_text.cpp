#include "zelk/callables/signature_text.h"

#include "zelk/callables/Signature.h"
#include "zelk/internal/object_value_callable.h"
#include "zelk/values/String.h"

#include <new>

namespace zelk::internal {

String signature_text(object_value_callable const& callable, SignatureText form)
{
    uint32_t const format = form == SignatureText::WITH_DEFAULTS ? uint32_t{Signature::Format::WITH_DEFAULTS} : 0;
    // A declared signature that disagrees with the native types is stored before it is refused, and the second
    // reading answers it without a second check.
    for (int reading = 0; reading < 2; ++reading) {
        try {
            return callable.signature().toString(format);
        } catch (std::bad_alloc const&) {
            throw;
        } catch (...) {
        }
    }
    return {};
}

int32_t count_parameters(std::string_view signature) noexcept
{
    size_t const open = signature.find('(');
    size_t const close = signature.rfind(')');
    if (open == signature.npos || close == signature.npos || close < open)
        return -1;
    auto const list = signature.substr(open + 1, close - open - 1);
    if (list.find_first_not_of(" \t\r\n") == list.npos)
        return 0;

    int32_t count = 1;
    int32_t depth = 0;
    bool quoted = false;
    for (char const c : list) {
        quoted ^= c == '\'';
        if (quoted)
            continue;
        depth += (c == '<') - (c == '>');
        count += c == ',' && depth == 0;
    }
    return count;
}

} // namespace zelk::internal
