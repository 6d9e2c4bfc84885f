#pragma once

#include "XEB/publ/Core/TextView.h"

#include <cstdint>

#include <unicode/utypes.h>

// The calling convention of ICU, which the converters share: a call reports through a status, and answers the length
// of its whole result even when that did not fit.

namespace kernel {

/// Runs `call` with an ICU status that is kept in a plain integer.
template <class Call>
auto WithStatus(int32_t& status, Call call)
{
    auto code = static_cast<UErrorCode>(status);
    auto const result = call(&code);
    status = code;
    return result;
}

/// Turns a failure other than a result that did not fit into `std::bad_alloc` or `xExternalError`.
void ThrowUnlessDoneOrCut(int32_t status);

/// Makes `result` what `fill(target, capacity)` produces, trying with room for `guess` elements first.
template <class Text, class Fill>
void FillGrowing(Text& result, size_t guess, Fill fill)
{
    result.resize(guess);
    auto const needed = static_cast<size_t>(fill(result.data(), xeb::LengthOf(result)));
    result.resize(needed);
    if (needed > guess)
        fill(result.data(), xeb::LengthOf(result));
}

} // namespace kernel
