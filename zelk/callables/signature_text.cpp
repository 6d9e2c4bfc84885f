#include "zelk/callables/signature_text.h"

#include "zelk/callables/Signature.h"
#include "zelk/objects/object_value_callable.h"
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

int32_t count_parameters(String const& signature)
{
    std::u16string_view const text = signature;
    size_t const open = text.find(u'(');
    size_t const close = text.rfind(u')');
    if (open == text.npos || close == text.npos || close < open)
        return -1;
    String const list = String(text.substr(open + 1, close - open - 1)).trimmed();
    if (list.isEmpty())
        return 0;

    // Commas inside single quotes or angle brackets belong to a default or a type.
    int32_t count = 1;
    int32_t depth = 0;
    bool quoted = false;
    for (char16_t const c : std::u16string_view(list)) {
        quoted ^= c == u'\'';
        if (quoted)
            continue;
        depth += (c == u'<') - (c == u'>');
        count += c == u',' && depth == 0;
    }
    return count;
}

} // namespace zelk::internal
