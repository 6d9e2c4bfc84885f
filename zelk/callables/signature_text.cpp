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

} // namespace zelk::internal
