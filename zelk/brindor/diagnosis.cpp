/*
 * Runs a kernel check against a stream over a local string and returns its verdict together with
 * the text.
 */
#include "zelk/brindor/diagnosis.h"

#include "XEB/publ/Storage/String_Stream.h"
#include "zelk/brindor/kernel_conversions.h"

namespace zelk::brindor {

Tuple<Boolean, zelk::String>
diagnosis(zelk::internal::function_ref<bool(xeb::smart_ptr<xeb::I_OStream> const& report)> diagnose)
{
    xeb::String report;
    // A statement of its own, because the report must be written before it is read for the tuple
    // below.
    bool const isSound = diagnose(xeb::make_smart<xeb::String_Stream>(&report));
    return Tuple<Boolean, zelk::String>(Boolean(isSound), String(report));
}

} // namespace zelk::brindor
