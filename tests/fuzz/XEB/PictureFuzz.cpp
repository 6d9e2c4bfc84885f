// Picture files of every format, and the encoders on what they decode to.

#include "XEB/publ/Services/PictType.h"
#include "XEB/publ/Services/PictureConversion.h"
#include "tests/fuzz/XEB/support/Input.h"

#include <cstdlib>

using namespace xeb;

void fuzz::run(std::string_view input)
{
    constexpr uint32_t kLargestEncoded = 64 * 1024;
    constexpr uint16_t kQuality = 75;
    auto const size = static_cast<uint32_t>(input.size());

    GetPictureType(input.data(), size);
    // Unlike the overload below, this one is not wrapped, so an exception from it is a finding. A
    // null result is fine for `free`.
    std::free(ConvertAny2DIB(input.data(), size));

    uint32_t dibSize = 0;
    // The encoders run only on pictures that decode to 64 KiB at most, which bounds the work for
    // one input. They are wrapped singly, so that a refusal by one does not skip the next.
    if (!accepts([&] { std::free(ConvertAny2DIB(input.data(), size, dibSize)); }) || dibSize > kLargestEncoded)
        return;

    uint32_t fileSize = 0;
    accepts([&] { std::free(ConvertAny2JPEG(input.data(), size, kQuality, fileSize)); });
    accepts([&] { std::free(ConvertAny2TIFF(input.data(), size, fileSize)); });
    accepts([&] { std::free(ConvertAny2PICT(input.data(), size, fileSize)); });
}
