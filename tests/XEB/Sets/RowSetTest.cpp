/*
 * Checks the row set wrapper through its behaviour without a set, its sharing of the wrapped set
 * and its packet form. Expected packets are written as Wire lists: packet_of turns a list into a
 * packet to read from, and expect_items reads a written packet back against the same list. One
 * table of cases can therefore drive both writing and reading. The last two tests feed in lists
 * that To would not produce and check which are refused and which are corrected.
 */
#include "XEB/publ/Sets/RowSet.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Sets/BitSet_01.h"
#include "tests/XEB/Sets/Items.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

using namespace std::string_literals;
using namespace test;
using namespace xeb;

namespace {

/// The items of a packet: numbers, blocks of bytes and truth values.
using Wire = std::vector<std::variant<uint32_t, std::string, bool>>;

smart_ptr<I_PacketQueue> packet_of(Wire const& wire)
{
    auto packet = CreatePacket();
    for (auto const& item : wire) {
        if (auto const* number = std::get_if<uint32_t>(&item))
            packet->put_ULong(*number);
        else if (auto const* bytes = std::get_if<std::string>(&item))
            packet->put_Data(bytes->data(), static_cast<uint32_t>(bytes->size()));
        else
            packet->put_Boolean(std::get<bool>(item));
    }
    return packet;
}

// Reads must follow the order of the list, since the item type decides which getter is called and
// how many bytes it takes. The closing check on the remaining bytes catches a packet that holds
// more than the list says.
void expect_items(I_PacketRcv& packet, Wire const& wire)
{
    for (auto const& item : wire) {
        if (auto const* number = std::get_if<uint32_t>(&item)) {
            EXPECT_EQ(packet.get_ULong(), *number);
        } else if (auto const* bytes = std::get_if<std::string>(&item)) {
            // The buffer is sized from the expected bytes and filled with '?', so a read that
            // delivers too little shows up as a mismatch.
            std::string read(bytes->size(), '?');
            packet.get_Data(read.data(), static_cast<uint32_t>(read.size()));
            EXPECT_EQ(read, *bytes);
        } else {
            EXPECT_EQ(packet.get_Boolean(), std::get<bool>(item));
        }
    }
    EXPECT_EQ(packet.get_RemainingBytes(), 0u);
}

TEST(RowSet, WithoutASetIsNeutral)
{
    // A null set gives a null pointer, not an empty wrapper. The wrapper without a set has to come
    // from the default constructor, as on the next line.
    EXPECT_FALSE(MakeNewRowSet(nullptr));
    smart_ptr<I_RowSet> const rows = RowSet().Clone();
    rows->Append(1);
    rows->UnionInPlace(MakeNewRowSet(array_set({1})));
    EXPECT_TRUE(rows->get_IsEmpty());
    EXPECT_EQ(rows->get_Kind(), SET_KIND::kUnknownSet);
    EXPECT_FALSE(rows->get_IsSorted());
    EXPECT_FALSE(rows->Include(1));
    EXPECT_EQ((*rows)(1), 0u);
    EXPECT_FALSE(rows->MakeNewIterator());
    // Union returns null here even though the argument holds an item: without a set of its own the
    // wrapper does not adopt the other one.
    EXPECT_FALSE(rows->Union(MakeNewRowSet(array_set({1}))));
}

TEST(RowSet, WrapsItsSetWithoutCopyingIt)
{
    auto const items = array_set({5, 1});
    auto const rows = MakeNewRowSet(items);
    auto const bits = MakeNewRowSet(bit_set(10, {2}));
    EXPECT_EQ(toArraySet(rows), items);
    EXPECT_FALSE(toBitSet(rows));

    // Clone copies the set, so 9 never reaches items. The copy constructor on the next line shares
    // the set, so 3 does.
    rows->Clone()->Append(9);
    RowSet(static_cast<RowSet&>(*rows)).Append(3);
    Append(rows, MakeNewRowSet(array_set({4})));
    // Appending between different kinds changes neither side: 2 does not enter the array, and the
    // array's items do not enter the bit set.
    Append(rows, bits);
    Append(bits, rows);
    EXPECT_EQ(items_of(items), (Items{5, 1, 3, 4}));
    EXPECT_EQ(items_of(toBitSet(bits)), Items{2});
    // Sorting works on the shared set itself, so the order seen through items changes too.
    rows->EnsureSortedSetForRead();
    EXPECT_EQ(items_of(items), (Items{1, 3, 4, 5}));
}

TEST(RowSet, TravelsInTheExactPacketForm)
{
    struct Case {
        smart_ptr<I_Set> set;
        Wire wire;
    };
    // The first number is the kind: 0 for no set, 1 for bits, 2 for an array. Bits follow as byte
    // count, bytes and MaxValue; item 3 is bit 2 of the first byte, hence 4. An array follows as
    // capacity in bytes, used bytes, data and sorted flag, so room for 100 items is 400. With zero
    // bytes of content the packet ends at that count.
    Case const cases[] = {
        {nullptr, {0u}},
        {bit_set(0, {}), {1u, 0u}},
        {bit_set(20, {3}), {1u, 4u, "\4\0\0\0"s, 20u}},
        {make_smart<BitSet_01>(BitSet_01::kAllItems, 10), {1u, 4u, "\xFF\3\0\0"s, 10u}},
        {array_set({}), {2u, 0u}},
        {make_smart<ArraySet>(100), {2u, 400u, 0u}},
        {array_set({7, 2}), {2u, 400u, 8u, "\7\0\0\0\2\0\0\0"s, false}},
        {array_set({2}), {2u, 400u, 4u, "\2\0\0\0"s, true}},
    };
    for (auto const& [set, wire] : cases) {
        auto const written = CreatePacket();
        // To must raise the packet's level by one, from 7 to 8.
        written->put_Level(7);
        query_interface<I_Serializable>(set ? MakeNewRowSet(set) : make_smart<RowSet>())->To(written.get(), false);
        EXPECT_EQ(written->get_Level(), 8);
        expect_items(*written, wire);

        auto const packet = packet_of(wire);
        RowSet read;
        read.From(packet.get(), false);
        EXPECT_EQ(packet->get_RemainingBytes(), 0u);
        EXPECT_EQ(items_of(read.get_Set()), items_of(set));
        if (set) {
            EXPECT_TRUE(read.IsEqual(set));
            EXPECT_EQ(read.get_IsSorted(), set->get_IsSorted());
        }
    }
}

TEST(RowSet, RefusesDamagedPacketsAndStaysEmpty)
{
    // In order: 33 items do not fit in 4 bytes; 0x20000001 bytes times 8 wraps to 8 in 32 bits and
    // would seem to match MaxValue; 8 used bytes exceed a capacity of 4; 6 bytes are not whole
    // items; and the claimed size far exceeds the 4 bytes present.
    Wire const cases[] = {
        {1u, 4u, "\xFF\0\0\0"s, 33u},
        {1u, 0x20000001u, "\xFF\0\0\0"s, 8u},
        {2u, 4u, 8u, "\1\0\0\0\2\0\0\0"s, true},
        {2u, 8u, 6u, "\1\0\0\0\2\0"s, true},
        {2u, 0xFFFFFFFCu, 0xFFFFFFFCu, "\1\0\0\0"s, true},
    };
    for (Wire const& wire : cases) {
        RowSet read;
        EXPECT_THROW(read.From(packet_of(wire).get(), false), xSetError);
        EXPECT_EQ(items_of(read.get_Set()), Items{});
    }

    // Here the packet ends before MaxValue, so the error comes from the stream and not from the
    // set's own checks.
    RowSet cut;
    EXPECT_THROW(cut.From(packet_of({1u, 4u, "\xFF\0\0\0"s}).get(), false), xStreamError);
    EXPECT_EQ(items_of(cut.get_Set()), Items{});
}

TEST(RowSet, DistrustsTheSpareBitsTheSortedFlagAndTheCapacityOfAPacket)
{
    RowSet read;
    // MaxValue 3 leaves five spare bits in the byte 0xFF. They must be dropped, or the set would
    // differ from {1, 2, 3}.
    read.From(packet_of({1u, 1u, "\xFF"s, 3u}).get(), false);
    EXPECT_TRUE(read.IsEqual(bit_set(3, {1, 2, 3})));
    // The flag says sorted, but 7 comes before 2. A binary search that trusted the flag could miss
    // 2.
    read.From(packet_of({2u, 8u, 8u, "\7\0\0\0\2\0\0\0"s, true}).get(), false);
    EXPECT_TRUE(read.Include(2));
    // A capacity of 0xFFFFFFFC bytes would mean over a billion items for a single stored one. It
    // is accepted, but the room actually reserved must stay below two million items.
    read.From(packet_of({2u, 0xFFFFFFFCu, 4u, "\7\0\0\0"s, true}).get(), false);
    EXPECT_TRUE(read.Include(7));
    EXPECT_LT(static_cast<ArraySet const&>(*read.get_Set()).get_MaxCount(), 2'000'000u);
}

} // namespace
