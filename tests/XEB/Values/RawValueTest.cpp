/*
 * Tests values that hold raw bytes, in a fixed and a variable kind, and the functions that load
 * them from files. The byte helpers read a value in two ways: BytesOf gives its current content
 * and BufferOf the whole allocated buffer, so leftovers behind a shortened value become visible.
 * Zero bytes run through most of the samples, since content must be measured by length and never
 * by a terminator. The later tests feed in broken packets and files that cannot be loaded and
 * expect a clear error with nothing changed or left open.
 */
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Storage/FileWin.h"
#include "XEB/publ/Storage/I_Disk_Location.h"
#include "XEB/publ/Values/FileValues.h"
#include "XEB/publ/Values/ValueBytes.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "XEB/publ/Values/Value_Raw.h"
#include "tests/XEB/Values/ValueTesting.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>

namespace xeb {
namespace {

using namespace std::string_view_literals;
using test::Value;
using FixedBinary = Value_Raw_Null_T<TypeCode::kFixedBinary>;
using VarBinary = Value_Raw_Null_T<TypeCode::kVarBinary>;

void Put(I_Value& value, std::string_view bytes)
{
    // The explicit end lets zero bytes through; without it the text would stop at the first one.
    value.put_String(bytes.data(), bytes.data() + bytes.size());
}

std::string_view BufferOf(I_Value const& value)
{
    // The view points into the value's own buffer, so it must not be used after the value is
    // resized or destroyed.
    return {value.begin(), value.get_Allocated()};
}

TEST(RawValue, KeepsWhatFitsAndClearsWhatItDrops)
{
    EXPECT_EQ(test::make_value(TypeCode::kFixedBinary)->get_StorageSize(), 22u);
    EXPECT_EQ(test::make_value(TypeCode::kVarBinary)->get_StorageSize(), 20u);

    FixedBinary fixed(4);
    VarBinary variable(4);
    for (Value_Raw_imp* const value : std::initializer_list<Value_Raw_imp*>{&fixed, &variable}) {
        // Five bytes go into a capacity of four: the "!" is dropped without an error, and the zero
        // byte counts as content.
        Put(*value, "w\0yz!"sv);
        EXPECT_EQ(BytesOf(*value), "w\0yz"sv);
        Put(*value, "ab");
        // The shorter content also clears the bytes of the longer one before it.
        EXPECT_EQ(BufferOf(*value), "ab\0\0"sv);
        // A length beyond the capacity is cut to it, so 99 becomes 4.
        value->put_ByteLength(99);
        EXPECT_EQ(value->get_Length(), 4u);
        value->put_ByteLength(1);
    }
    // Shortening by length alone differs by kind: the fixed one clears the "b" that fell away, the
    // variable one keeps it in its buffer.
    EXPECT_EQ(BufferOf(fixed), "a\0\0\0"sv);
    EXPECT_EQ(BufferOf(variable), "ab\0\0"sv);

    // A null pointer makes the value null even though a length is given with it.
    fixed.put_Data(nullptr, 3);
    EXPECT_TRUE(fixed.get_IsNull());
}

TEST(RawValue, ResizingKeepsTheLeadingBytes)
{
    struct Case {
        uint32_t capacity;
        bool answer;
        std::string_view kept;
    };
    // The answer does not say whether the resize took place: 5 gives false, yet the capacity
    // becomes 5 and the content stays. Only a capacity below the content's length, such as 2, cuts
    // bytes.
    for (auto const [capacity, answer, kept] :
         {Case{8, true, "abc"}, {9, true, "abc"}, {5, false, "abc"}, {2, true, "ab"}}) {
        VarBinary value(8);
        Put(value, "abc");
        EXPECT_EQ(value.put_Allocated(capacity), answer) << capacity;
        EXPECT_EQ(value.get_Allocated(), capacity);
        EXPECT_EQ(BytesOf(value), kept);
    }
}

TEST(RawValue, StoresWideTextAsItsBytes)
{
    VarBinary value(8);
    value.put_String(u"ab", nullptr);
    // Two UTF-16 characters take four bytes, low byte first, so a capacity of 8 holds four
    // characters.
    EXPECT_EQ(BytesOf(value), "a\0b\0"sv);
    // The low byte of U+0100 is zero, which must not be taken for the end of the text.
    value.put_String(String(u"\u0100c"));
    EXPECT_EQ(BytesOf(value), "\0\1c\0"sv);

    // Exactly as long as the value's four bytes, so there is no room for a terminator, and the
    // text has to be read by its returned end.
    char16_t units[2];
    EXPECT_EQ(value.get_String(units, 4), std::end(units));
    EXPECT_EQ(std::u16string_view(units, 2), u"\u0100c");
}

TEST(RawValue, LongKeyHasATwoBytePrefix)
{
    // 200 bytes are too long for a one-byte length prefix.
    VarBinary value(200);
    value.Init();
    std::string key(value.get_ByteLengthForIndex(), '\0');
    // 200 bytes and the two of the prefix.
    EXPECT_EQ(value.CopyToIndex(key.data(), false), 202u);
    // The prefix holds the length in groups of seven bits, with the top bit of its first byte set:
    // 0x81 stands for 1 * 128, and 0x48 adds 72, which makes 200.
    EXPECT_EQ(key, "\x81\x48" + std::string(200, 'a'));

    VarBinary small(3);
    // The key holds more than this value can, so only its first three bytes, "aaa", are taken;
    // Increment then moves every one of them on to "b".
    small.CopyFromIndex(key.data(), false);
    small.Increment();
    EXPECT_EQ(BytesOf(small), "bbb");
}

TEST(RawValue, ComparesOverTheShorterLengthWhereKeysOrderTheShorterFirst)
{
    struct Case {
        std::string_view left, right;
        int32_t order, keyOrder;
    };
    // Compare looks only at the bytes both sides have, so "ab" equals "abc", and a result of 0
    // does not prove equal content. Empty content is the exception and comes before anything else.
    // Keys settle such ties by length. The last row shows that bytes count as unsigned, since 0x80
    // comes after 0x7F.
    for (auto const [left, right, order, keyOrder] : {Case{"ab", "abc", 0, -1},
                                                      {"abc", "ab", 0, 1},
                                                      {"ab", "ab", 0, 0},
                                                      {"", "a", -1, -1},
                                                      {"a", "", 1, 1},
                                                      {"", "", 0, 0},
                                                      {"ab", "ac", -1, -1},
                                                      {"b", "abc", 1, 1},
                                                      {"\x80", "\x7F\xFF", 1, 1}}) {
        for (uint32_t const code : {TypeCode::kFixedBinary, TypeCode::kVarBinary}) {
            Value const a = test::make_value(code, false);
            Value const b = test::make_value(code, false);
            Put(*a, left);
            Put(*b, right);
            EXPECT_EQ(test::sign_of(a->Compare(*b)), order) << left << " and " << right;
            // The temporary keys live until the end of this full expression, so the pointers into
            // them stay valid during the call.
            EXPECT_EQ(test::sign_of(
                          a->CompareIndexValues(test::key_of(*a, false).data(), test::key_of(*b, false).data(), false)),
                      keyOrder)
                << left << " and " << right;
        }
    }
}

TEST(RawValue, ANullOrdersFirstWhetherOrNotTheOtherSideIsNullable)
{
    // A nullable value that is given no bytes is null, so only a plain one can be set and empty.
    for (uint32_t const code : {TypeCode::kFixedBinary, TypeCode::kVarBinary}) {
        Value const null = test::make_value(code, true);
        for (auto const& [bytes, nullable] : {std::pair{""sv, false}, {"a"sv, false}, {"a"sv, true}}) {
            Value const value = test::make_value(code, nullable);
            Put(*value, bytes);
            SCOPED_TRACE(testing::Message() << code << " '" << bytes << "' " << (nullable ? "nullable" : "plain"));
            // Ends the test here if the value is null, because the comparisons below would then
            // match two nulls and say nothing.
            ASSERT_FALSE(value->get_IsNull());
            EXPECT_EQ(test::sign_of(value->Compare(*null)), 1);
            EXPECT_EQ(test::sign_of(null->Compare(*value)), -1);
        }
        // Two nulls are equal, whatever the kind.
        EXPECT_EQ(null->Compare(*test::make_value(code, true)), 0);
    }
}

TEST(RawValue, EmptyImageAndMissingBufferReadAsNull)
{
    VarBinary value(4);
    Put(value, "x");
    // Four zero bytes leave the value null and also release the buffer that held "x".
    value.FromBinaryRepresentation("\0\0\0\0");
    EXPECT_TRUE(value.get_IsNull());
    EXPECT_EQ(value.get_Allocated(), 0u);

    auto const packet = CreatePacket();
    // The value has no buffer at this point, and writing it must still produce something that From
    // can read.
    value.To(packet.get(), false);
    EXPECT_EQ(packet->get_Level(), 1);
    VarBinary received(4);
    Put(received, "x");
    received.From(packet.get(), false);
    // The received value held "x" before, so the null really came from the packet.
    EXPECT_TRUE(received.get_IsNull());
}

TEST(RawValue, PacketWithALyingLengthChangesNothing)
{
    auto const packet = CreatePacket();
    // A flag that says the value is not null, followed by a length with no bytes behind it.
    packet->put_Boolean(false);
    packet->put_ULong(UINT32_MAX);
    VarBinary value(4);
    Put(value, "kept");
    // The length has to be checked before the old content is dropped or memory is reserved, or the
    // "kept" below would be lost.
    EXPECT_THROW(value.From(packet.get(), false), xStreamError);
    EXPECT_EQ(BytesOf(value), "kept");
}

TEST(RawValue, ConvertsZeroBytesAndTheLastByte)
{
    VarBinary source(3);
    Put(source, "A\0B"sv);
    // A capacity of 0 gives a value that is empty but not null, and 2 cuts right after the zero
    // byte.
    for (uint32_t const capacity : {0, 2, 3, 4}) {
        FixedBinary target(capacity);
        target.Assign(source);
        EXPECT_FALSE(target.get_IsNull());
        EXPECT_EQ(BytesOf(target), "A\0B"sv.substr(0, capacity));
    }
}

TEST(FileValues, LoadTheWholeFile)
{
    test::TemporaryFolder const folder;
    struct Loader {
        // The loaders share one signature, so the type of the first fits them all.
        decltype(&Binary_FromFile_ToValue) load;
        uint32_t code;
    };
    for (auto const [load, code] : {Loader{Binary_FromFile_ToValue, TypeCode::kFixedBinary},
                                    {Varbinary_FromFile_ToValue, TypeCode::kVarBinary},
                                    {Picture_FromFile_ToValue, TypeCode::kPicture}}) {
        for (std::string const& content : {std::string(), std::string("\0\xFF"sv), std::string(1000, 'x')}) {
            // Starts at a number that none of the files has as its size, so a loader that forgets
            // to set it is noticed, even with an empty file.
            uint64_t size = 7;
            Value const value = load(CreateRawLocation(folder.write("data", content).c_str()), size);
            EXPECT_EQ(value->get_Type(), code);
            EXPECT_EQ(size, content.size());
            // The buffer is exactly as large as the file, with nothing reserved beyond it.
            EXPECT_EQ(value->get_Allocated(), size);
            EXPECT_EQ(BytesOf(*value), content);
        }
    }
    // Bytes are printed as upper-case hex pairs with a space between them and a line break at the
    // end; an empty file gives no line at all.
    EXPECT_EQ(Binary_FromFile_ToString(CreateRawLocation(folder.write("data", "\n\xFF").c_str())), "0A FF\n");
    EXPECT_EQ(Binary_FromFile_ToString(CreateRawLocation(folder.write("data", "").c_str())), "");
}

TEST(FileValues, RefuseAFileThatIsMissingHeldOrTooLarge)
{
    test::TemporaryFolder const folder;
    // Names a file that does not exist yet. The same location is used for all three failures while
    // the file behind it changes.
    smart_ptr<I_Disk_Location> const location = CreateRawLocation((folder / "data").c_str());
    uint64_t size = 0;
    auto const load = [&] { Binary_FromFile_ToValue(location, size); };
    EXPECT_EQ(test::thrown_code<xOSFileError>(load), ErrorCode::kFileNotFound);

    // 2^32 bytes is one more than a 32-bit length can express, so the size must be refused before
    // it is narrowed, where it would become 0.
    std::filesystem::resize_file(folder.write("data", ""), uint64_t{1} << 32);
    EXPECT_EQ(test::thrown_code<xFeatureError>(load), xFeatureError::kDefaultCode);

    auto const holder = make_smart<FileWin>();
    holder->put_Location(location);
    holder->Open();
    // Write access is granted only if the failed loads closed their handles. The next check needs
    // the file held this way, so the test stops here otherwise.
    ASSERT_FALSE(holder->get_IsReadOnly()) << "the failed load left the file open";
    EXPECT_EQ(test::thrown_code<xOSFileError>(load), ErrorCode::kFileInUse);
}

} // namespace
} // namespace xeb
