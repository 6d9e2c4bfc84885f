#include "XEB/publ/Storage/Binary_Stream.h"
#include "XEB/publ/Storage/File_RAM.h"
#include "XEB/publ/Storage/String_Stream.h"
#include "XEB/publ/Storage/Text_Stream_OnFile.h"
#include "tests/XEB/Storage/Surroundings.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/TemporaryFolder.h"

#include <cstring>

namespace {

using namespace xeb;

smart_ptr<I_File> NewFileInMemory()
{
    smart_ptr<I_File> file = make_smart<File_RAM>();
    file->Create();
    return file;
}

smart_ptr<Text_Stream_OnFile> StreamOver(char16_t const* text)
{
    auto stream = make_smart<Text_Stream_OnFile>(NewFileInMemory());
    stream->put(text).Seek(0);
    return stream;
}

template <class T>
T Next(I_IStream& stream)
{
    T value{};
    stream.get(value);
    return value;
}

void PutOneOfEach(I_OStream& out)
{
    out.put("é ").put(u"€xx", 1).put(' ').put(INT64_MIN).put(' ').put(UINT64_MAX).put(' ');
    out.put(int16_t{-3}).put(uint16_t{65535}).put(-4).put(5U).put(static_cast<unsigned char>(200)).put(true);
    out.put(' ').put(1.5F).put(' ').put(-0.25).put(static_cast<char const*>(nullptr));
}

constexpr auto kOneOfEach = u"é € -9223372036854775808 18446744073709551615 -365535-452001 1.5 -0.25";

TEST(TextStream, WritesUtf16AfterTheSignature)
{
    test::TemporaryFolder const folder;
    smart_ptr<I_IStream> const in = CreateTextStream(test::location_of(folder.write("text", "old content")));
    EXPECT_EQ(in->get_ByteSize(), 0U);

    auto const out = query_interface<I_OStream>(in);
    PutOneOfEach(*out);
    out->put(u"a\rb\r\nc").Close();
    EXPECT_EQ(folder.read("text"), test::utf16_file(kOneOfEach + std::u16string(u"a\r\nb\r\n\nc")));
}

TEST(TextStream, ReadsAnExistingFileAfterItsFirstTwoBytes)
{
    test::TemporaryFolder const folder;
    auto const location = test::location_of(folder.write("text", test::utf16_file(u"7 a€")));
    smart_ptr<I_IStream> const in = CreateTextStreamOnFile(CreateOrOpenTextFile(location));
    EXPECT_EQ(Next<int32_t>(*in), 7);
    EXPECT_EQ(Next<char>(*in), 'a');
    EXPECT_EQ(Next<char>(*in), '?');
    EXPECT_FALSE(in->get_Eof());
    Next<char>(*in);
    EXPECT_TRUE(in->get_Eof());
}

TEST(TextStream, ReadsNumbersUpToASpaceTheirLengthLimitOrTheEnd)
{
    auto const in = StreamOver(u" \t\r-12 12345 2.5e1\r18446744073709551615 +65535 2 -32768");
    EXPECT_EQ(Next<int32_t>(*in), -12);
    EXPECT_EQ(Next<unsigned char>(*in), 123);
    EXPECT_EQ(Next<uint32_t>(*in), 5U);
    EXPECT_EQ(Next<double>(*in), 25.0);
    EXPECT_EQ(Next<uint64_t>(*in), UINT64_MAX);
    EXPECT_EQ(Next<int64_t>(*in), 65535);
    EXPECT_TRUE(Next<bool>(*in));
    EXPECT_TRUE(in->CanRead());
    EXPECT_EQ(Next<int16_t>(*in), -32768);
    EXPECT_TRUE(in->get_Eof());

    for (auto const text : {u"x1", u"", u" \n"})
        EXPECT_EQ(test::thrown_code<xExternalError>([&] { Next<float>(*StreamOver(text)); }), 0x6050AU);
}

TEST(TextStream, SeeksWithinTheFileAndForgetsTheEnd)
{
    auto const stream = StreamOver(u"abcd");
    EXPECT_EQ(stream->Tell(), 2U);
    EXPECT_EQ(stream->Seek(2, ESeekMode::kForward), 4U);
    for (auto const mode : {ESeekMode::kBackward, ESeekMode::kBackFromEnd, ESeekMode{9}})
        EXPECT_EQ(stream->Seek(11, mode), 0xFFFFFFFF);

    String rest;
    String_Stream sink(&rest);
    stream->get(sink);
    EXPECT_EQ(rest, "bcd");
    EXPECT_EQ(stream->get_LastError(), 0x60508);
    EXPECT_EQ(stream->Seek(2, ESeekMode::kBackFromEnd), 8U);
    EXPECT_FALSE(stream->get_Eof());
}

TEST(TextStreams, IndentByZeroTo63Tabs)
{
    String text;
    String_Stream onString(&text);
    auto const onFile = StreamOver(u"");
    for (I_OStream* const out : std::initializer_list<I_OStream*>{&onString, onFile.get()}) {
        out->IndentLeft();
        out->IndentRight();
        out->WriteIndent().put('|');
        for (int level = 0; level < 100; ++level)
            out->IndentRight();
        out->WriteIndent();
    }
    EXPECT_EQ(text.bytes(), "\t|" + std::string(63, '\t'));
    EXPECT_EQ(onFile->get_ByteSize(), 2 * onString.get_ByteSize());
}

TEST(StringStream, AppendsTheTextOfEveryValue)
{
    String text = "> ";
    String_Stream out(&text);
    PutOneOfEach(out);
    out.put('\r');
    EXPECT_EQ(text, String("> ") + kOneOfEach + "\r");
}

/// A binary stream that moves few bytes at a time, as a socket may.
class NarrowStream : public File_Stream_T<Binary_Stream> {
public:
    NarrowStream() : File_Stream_T(NewFileInMemory()) {}

    void PushBack(std::string_view bytes)
    {
        std::memcpy(AllocSpaceWBack(static_cast<uint32_t>(bytes.size())), bytes.data(), bytes.size());
    }

    uint32_t writeLimit = UINT32_MAX;

protected:
    uint32_t DoGet(void* buffer, uint32_t count) override { return File_Stream_T::DoGet(buffer, std::min(count, 3U)); }
    uint32_t DoPut(void const* buffer, uint32_t count) override
    {
        return File_Stream_T::DoPut(buffer, std::min(count, writeLimit));
    }
};

std::string RestOf(I_IStream& stream)
{
    std::string bytes(20000, '\0');
    stream.get(bytes.data(), static_cast<uint32_t>(bytes.size()));
    bytes.resize(stream.get_LastCount());
    return bytes;
}

TEST(BinaryStream, MovesValuesAsLittleEndianBytes)
{
    NarrowStream stream;
    stream.put(uint16_t{0x0102}).put(-2).put(1.0).put('\x07').put("ab").put(u"€");
    EXPECT_EQ(stream.get_LastError(), 0);
    stream.Seek(0);
    EXPECT_EQ(RestOf(stream), std::string("\x02\x01\xFE\xFF\xFF\xFF\0\0\0\0\0\0\xF0\x3F\x07"
                                          "ab\xAC\x20",
                                          19));
    EXPECT_TRUE(stream.get_Eof());

    stream.Seek(0);
    EXPECT_EQ(Next<uint16_t>(stream), 0x0102);
    EXPECT_EQ(Next<int32_t>(stream), -2);
    EXPECT_EQ(Next<double>(stream), 1.0);
    EXPECT_EQ(Next<bool>(stream), true);
}

TEST(BinaryStream, DeliversPushedBackBytesFirst)
{
    NarrowStream stream;
    stream.put("file").Seek(0);
    stream.PushBack("xcd");
    EXPECT_EQ(Next<char>(stream), 'x');
    stream.PushBack("ab");
    EXPECT_EQ(RestOf(stream), "abcdfile");
}

TEST(BinaryStream, CopiesUntilTheEndOrAShortWrite)
{
    std::string const bytes = std::string(9000, 'a') + "end";
    NarrowStream source;
    source.put(bytes.c_str()).Seek(0);

    NarrowStream whole;
    whole.put(source).Seek(0);
    EXPECT_TRUE(RestOf(whole) == bytes);

    NarrowStream cramped;
    cramped.writeLimit = 10;
    source.Seek(0);
    cramped.put(source);
    EXPECT_EQ(cramped.get_ByteSize(), 10U);
    EXPECT_EQ(cramped.get_LastError(), 0x6050B);
    cramped.Reset();
    EXPECT_EQ(cramped.get_LastError(), 0);
}

} // namespace
