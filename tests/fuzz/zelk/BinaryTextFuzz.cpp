// Bytes written as base64 or hexadecimal.

#include "tests/fuzz/zelk/support/Input.h"
#include "zelk/values/Base64Options.h"

using namespace zelk;

void fuzz::run(std::string_view input)
{
    ByteArray const bytes = bytes_of(input);
    // Here the input is the encoded text and may be refused, so the results are dropped.
    ByteArray::fromBase64(bytes);
    ByteArray::fromHex(bytes);

    using enum ByteArray::Base64Options::Value;
    // `fromBase64` is not told which options wrote the text, so it has to read all three forms,
    // with and without padding.
    for (auto const options : {STANDARD, URL_SAFE, OMIT_PADDING})
        require(ByteArray::fromBase64(bytes.toBase64(options).toUtf8()).unwrap().view() == input);
    require(ByteArray::fromHex(bytes.toHex().toUtf8()).unwrap().view() == input);
}
