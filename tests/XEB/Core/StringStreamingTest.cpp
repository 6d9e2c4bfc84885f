/*
 * Pins the byte form of a streamed String and what happens when it is cut short. The form is a
 * length in units as four bytes, lowest first, then a flag byte that is 1 for one-byte text, then
 * the text itself. Both tests run over an in-memory file from StreamOver.
 */
#include "XEB/publ/Core/String.h"

#include "XEB/publ/Storage/Binary_Stream.h"
#include "XEB/publ/Storage/File_RAM.h"
#include "XEB/publ/Storage/File_Stream_T.h"
#include "tests/XEB/support/Sibling.h"

namespace xeb {
namespace {

using namespace std::literals;

auto StreamOver(std::string_view bytes)
{
    auto const file = make_smart<File_RAM>();
    file->Create();
    file->Write(bytes.data(), 0, static_cast<uint32_t>(bytes.size()));
    return make_smart<File_Stream_T<Binary_Stream>>(file);
}

TEST(StringStreaming, WritesTheLengthTheFlagAndTheText)
{
    struct Case {
        String text;
        std::string bytes;
    };
    for (auto const& [text, bytes] : {
             Case{"", "\0\0\0\0"s},
             {"hi", "\2\0\0\0\1hi"s},
             {u"hi", "\2\0\0\0\0h\0i\0"s},
             {"€", "\1\0\0\0\0\xAC\x20"s},
             {String(0, 'x', 0x20001), "\1\0\2\0\1"s + std::string(0x20001, 'x')},
         }) {
        auto const written = StreamOver("");
        *written << text;
        std::string actual(written->Tell(), '\0');
        // Tell gave the number of bytes written; reading them back needs the position at the start
        // again.
        written->Seek(0);
        written->get(actual.data(), static_cast<uint32_t>(actual.size()));
        EXPECT_EQ(actual, bytes);

        String read = "before";
        *StreamOver(bytes) >> read;
        EXPECT_EQ(read, text);
    }
}

TEST(StringStreaming, ADamagedFormLeavesTheTargetAlone)
{
    // The forms end inside the length, before the flag or inside the text. Lengths such as
    // 0x7FFFFFFF, whose size in bytes exceeds a signed 32-bit number, must fail as well.
    for (auto const bytes :
         {""sv, "\0\0"sv, "\xFF\xFF\xFF\xFF\1x"sv, "\1\0\0\0"sv, "\2\0\0\0\0h\0i"sv, "\xFF\xFF\xFF\x7F\0x"sv}) {
        String target = "before";
        EXPECT_EQ(test::thrown_code<xStreamError>([&] { *StreamOver(bytes) >> target; }), ErrorCode::kEndOfStream);
        EXPECT_EQ(target, "before");
    }
}

} // namespace
} // namespace xeb
