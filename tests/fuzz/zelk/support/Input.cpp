/*
 * Starts the object system once, before any input is run, and turns raw input into the byte arrays
 * and strings that the fuzz targets read.
 */
#include "tests/fuzz/zelk/support/Input.h"

#include "zelk/modules/startup.h"

extern "C" [[gnu::visibility("default")]] int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::require(zelk_init());
    return 0;
}

namespace fuzz {

zelk::ByteArray bytes_of(std::string_view input)
{
    return zelk::ByteArray(input);
}

zelk::String text_of(std::string_view input)
{
    return zelk::String::fromUtf8(bytes_of(input));
}

} // namespace fuzz
