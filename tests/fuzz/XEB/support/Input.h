#pragma once

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/String.h"
#include "tests/fuzz/support/Fuzz.h"

#include <iterator>
#include <new>
#include <string>

// The kernel library is loaded before the first input.

namespace fuzz {

/// Takes the first byte off `input`; 0 when there is none.
uint8_t take_byte(std::string_view& input);

/// The one of `choices` that the first byte of `input` selects.
auto take_choice(std::string_view& input, auto const& choices)
{
    return choices[take_byte(input) % std::size(choices)];
}

/// One code unit for each byte.
std::u16string widened(std::string_view bytes);

/// One code unit for every two bytes, so that lone surrogates occur too.
std::u16string as_units(std::string_view bytes);

/// Runs `action`, which may refuse its input with one of the library's errors. Tells whether it came to its end.
bool accepts(auto&& action)
{
    try {
        action();
        return true;
    } catch (xeb::xException const&) {
        return false;
    } catch (std::bad_alloc const&) {
        return false;
    }
}

} // namespace fuzz
