/*
 * Loads the kernel through the hook that libFuzzer calls before the first input, and cuts inputs
 * into choices and text. `take_byte` shortens the caller's view, so the order of calls decides
 * what a byte means.
 */
#include "tests/fuzz/XEB/support/Input.h"

#include "XEB/publ/Core/Loader.h"

extern "C" [[gnu::visibility("default")]] int LLVMFuzzerInitialize(int*, char***)
{
    xeb::Init_BrindorDlls(false);
    fuzz::require(xeb::String::sFactory != nullptr);
    return 0;
}

namespace fuzz {

uint8_t take_byte(std::string_view& input)
{
    if (input.empty())
        return 0;
    auto const byte = static_cast<uint8_t>(input.front());
    input.remove_prefix(1);
    return byte;
}

std::u16string widened(std::string_view bytes)
{
    // Unsigned bytes keep 0xE9 as 0x00E9; a signed `char` would widen to 0xFFE9.
    auto const* const first = reinterpret_cast<uint8_t const*>(bytes.data());
    return {first, first + bytes.size()};
}

std::u16string as_units(std::string_view bytes)
{
    // The division drops an odd last byte: five bytes give two units.
    std::u16string units(bytes.size() / sizeof(char16_t), u'\0');
    bytes.copy(reinterpret_cast<char*>(units.data()), units.size() * sizeof(char16_t));
    return units;
}

} // namespace fuzz
