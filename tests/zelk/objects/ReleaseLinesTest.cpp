#include "platform/Sanitizers.h"
#include "tests/zelk/support/testing.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/memory/block_allocator.h"
#include "zelk/objects/release_lines.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <vector>

using namespace zelk;
using internal::release_lines;

// The sanitizer's build hands every block to its own heap, which keeps freed blocks apart rather than handing out the
// last first.
#if !WSHARED_ADDRESS_SANITIZER
namespace {

/// The kept sizes of blocks, each a class of its own, and the bytes of its blocks that their user has.
constexpr size_t CLASSES = 8;
constexpr size_t bytes_of_class(size_t kind)
{
    return 64 * (kind + 1) - alignof(std::max_align_t);
}

/// Blocks of every kept size, as many of each as the test's document could take, that the thread hands out next in
/// the order in which they stand here: freed last to first, since a thread hands out the blocks that it freed last
/// first.
struct handed_out_next {
    static constexpr size_t EACH = 64;
    std::array<std::vector<void*>, CLASSES> blocks;

    handed_out_next()
    {
        for (size_t kind = 0; kind < CLASSES; ++kind) {
            for (size_t index = 0; index < EACH; ++index)
                blocks[kind].push_back(internal::allocate_block(bytes_of_class(kind)));
            for (size_t index = EACH; index-- > 0;)
                internal::free_block(blocks[kind][index], bytes_of_class(kind));
        }
    }

    /// Where the block stands among those of its class, or `EACH` where it is none of them.
    size_t place_of(size_t kind, void const* block) const
    {
        return static_cast<size_t>(std::ranges::find(blocks[kind], block) - blocks[kind].begin());
    }
};

/// Takes `count` blocks of the class, which the caller frees.
std::vector<void*> take(size_t kind, size_t count)
{
    std::vector<void*> taken(count);
    for (void*& each : taken)
        each = internal::allocate_block(bytes_of_class(kind));
    return taken;
}

void give_back(size_t kind, std::vector<void*> const& blocks)
{
    for (void* const each : blocks)
        internal::free_block(each, bytes_of_class(kind));
}

/// The class of a block of `allocate_block` of that size, or `CLASSES` for one of the C heap.
size_t class_of(release_lines::block_in_turn const& block)
{
    if (block.fromHeap || block.bytes > bytes_of_class(CLASSES - 1))
        return CLASSES;
    return (block.bytes + alignof(std::max_align_t) - 1) / 64;
}

} // namespace

TEST(ReleaseLines, TheBlocksInTurnsAreThoseThatAReadTakesInItsOrderAndThatItsDropFreesInItsOrder)
{
    // One member name, which the reader keeps in one row and one set of buckets of its own until it ends, so that it
    // frees no block of its own while it makes the document's; an array of more items than a list keeps inside it.
    // A text longer than the kept sizes too.
    std::string const longText(600, 'x');
    String const text(R"([1.5, "ab", {"k": [2.5, null, true, ")" + longText +
                      R"("]}, {"k": []}, {}, [[4, 5, 6, 7, 8, 9, 10]]])");
    // The classes and the types that the first read describes stay.
    ASSERT_FALSE(JsonDocument::fromString(text).is_error());

    handed_out_next const next;
    std::optional<JsonDocument> document = JsonDocument::fromString(text).unwrap();
    auto const turns = release_lines::in_turns(*internal::object_of(*document));

    // The blocks of the document, each at the size that it was taken with, are the blocks that the read took and did
    // not give back: those that it took of the ones handed out next, and which the thread no longer has to hand out.
    std::array<std::vector<void const*>, CLASSES> made;
    size_t fromHeap = 0;
    size_t larger = 0;
    for (auto const& block : turns.made) {
        if (size_t const kind = class_of(block); kind < CLASSES)
            made[kind].push_back(block.at);
        else if (block.fromHeap)
            ++fromHeap;
        else
            larger += block.holdsObject && block.bytes >= longText.size() ? 1 : 0;
    }
    EXPECT_EQ(fromHeap, 1U) << "the storage of the items of the array of seven";
    EXPECT_EQ(larger, 1U) << "the long text";
    std::array<std::vector<void*>, CLASSES> handedOutAfter;
    size_t blocks = 0;
    for (size_t kind = 0; kind < CLASSES; ++kind) {
        handedOutAfter[kind] = take(kind, handed_out_next::EACH);
        std::set<void const*> const free(handedOutAfter[kind].begin(), handedOutAfter[kind].end());
        std::set<void const*> held;
        for (void* const each : next.blocks[kind])
            if (!free.contains(each))
                held.insert(each);
        EXPECT_EQ(held, std::set<void const*>(made[kind].begin(), made[kind].end()))
            << bytes_of_class(kind) << " bytes";
        // The reader took them in its order.
        for (size_t index = 1; index < made[kind].size(); ++index)
            EXPECT_LT(next.place_of(kind, made[kind][index - 1]), next.place_of(kind, made[kind][index]))
                << bytes_of_class(kind) << " bytes, block " << index;
        blocks += made[kind].size();
    }
    // Objects, watcher lists and tables of several sizes.
    EXPECT_GT(blocks, 30U);
    for (size_t kind = 0; kind < CLASSES; ++kind)
        give_back(kind, handedOutAfter[kind]);

    // Dropped, the document's blocks are the next of each class to be handed out, those freed last first.
    ASSERT_EQ(turns.freed.size(), turns.made.size());
    ASSERT_EQ(std::set<size_t>(turns.freed.begin(), turns.freed.end()).size(), turns.made.size());
    std::array<std::vector<void const*>, CLASSES> freed;
    for (size_t const index : turns.freed)
        if (size_t const kind = class_of(turns.made[index]); kind < CLASSES)
            freed[kind].push_back(turns.made[index].at);
    document.reset();
    for (size_t kind = 0; kind < CLASSES; ++kind) {
        std::vector<void*> const again = take(kind, freed[kind].size());
        EXPECT_TRUE(std::ranges::equal(again, freed[kind] | std::views::reverse)) << bytes_of_class(kind) << " bytes";
        give_back(kind, again);
    }
}
#endif
