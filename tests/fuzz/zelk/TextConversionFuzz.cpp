// Text from UTF-8, UTF-16 and UTF-32 bytes, and back.

#include "tests/fuzz/zelk/support/Input.h"

#include <cstring>
#include <string>

using namespace zelk;

namespace {

/// What the strict reader takes, the writer writes so that it reads the same again, unless it ends in a zero character:
/// a reader takes a last zero for a terminator. The lenient reader takes any bytes.
void convert(std::string_view input, Result<String> (*strict)(ByteArray const&), String (*lenient)(ByteArray const&),
             ByteArray (String::*write)() const)
{
    ByteArray const bytes = fuzz::bytes_of(input);
    auto const text = strict(bytes);
    String const replaced = lenient(bytes);
    (replaced.*write)();
    if (text.has_value() && !text.unwrap().endsWith(u'\0')) {
        auto const reread = strict((text.unwrap().*write)());
        fuzz::require(reread.has_value() && reread.unwrap() == text.unwrap());
    }
}

} // namespace

void fuzz::run(std::string_view input)
{
    convert(input, &String::tryFromUtf8, &String::fromUtf8, &String::toUtf8);
    convert(input, &String::tryFromUtf16, &String::fromUtf16, &String::toUtf16);
    convert(input, &String::tryFromUtf32, &String::fromUtf32, &String::toUtf32);

    std::wstring wide(input.size() / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), input.data(), wide.size() * sizeof(wchar_t));
    String::tryFromWideString(wide.c_str(), static_cast<int64_t>(wide.size()));
    String(std::string(input)).toUtf16();
}
