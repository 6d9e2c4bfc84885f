/*
 * Tests the memory calls that ask for large pages, discard pages and populate them. The rule
 * common to all three is that a range is narrowed to the pages lying whole within it, so bytes of
 * neighbours that share a page at either end are left alone. Two tests take their ranges from one
 * table and check all four pages, those outside the range included.
 */
#include "platform/System.h"
#include "tests/support/Mappings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr size_t LARGE = platform::LARGE_PAGE_BYTES;

} // namespace

TEST(System, LargePagesAreAskedForOnlyWhereWholeOnesLieWithinTheRange)
{
    // Four large pages of memory of the heap, the first of them on its boundary.
    auto* const memory = static_cast<std::byte*>(std::aligned_alloc(LARGE, 4 * LARGE));
    ASSERT_NE(memory, nullptr);
    struct Case {
        char const* range;
        size_t offset;
        size_t bytes;
        size_t firstAsked;
        size_t asked;
    };
    // The start is rounded up to a boundary and the end down. A range from 1 over three large
    // pages ends at 3 * LARGE + 1, so it is asked for from LARGE to 3 * LARGE, which is two pages.
    Case const cases[] = {
        {"two whole pages on their boundaries", 0, 2 * LARGE, 0, 2 * LARGE},
        {"a range that starts past a boundary", 1, 3 * LARGE, LARGE, 2 * LARGE},
        {"a range that ends short of one", 0, 2 * LARGE - 1, 0, LARGE},
        {"two parts of pages with no whole one between", LARGE / 2, LARGE, 0, 0},
        {"less than a page", 0, LARGE - 1, 0, 0},
        {"nothing", LARGE, 0, 0, 0},
    };
    for (Case const& each : cases) {
        std::span<std::byte> const asked = platform::preferLargePages(memory + each.offset, each.bytes);
        EXPECT_EQ(asked.size(), each.asked) << each.range;
        // For an empty result only the size matters, so its address is not checked.
        if (each.asked != 0) {
            EXPECT_EQ(asked.data(), memory + each.firstAsked) << each.range;
        }
    }
    // Where the system has large pages, the memory asked for is marked to be backed by them.
    if (std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled")) {
        std::span<std::byte> const asked = platform::preferLargePages(memory, 4 * LARGE);
        EXPECT_TRUE(test::asks_for_large_pages(asked.data())) << test::mapping_flags(asked.data());
    }
    std::free(memory);
}

namespace {

/// A range within four pages of the system, and the pages that lie whole within it.
struct PageRange {
    char const* range;
    size_t offset;
    size_t bytes;
    size_t first; ///< in pages
    size_t whole;

    // With no whole pages the two bounds meet, and the answer is false for every page.
    bool holds(size_t page) const { return page >= first && page < first + whole; }
};

std::vector<PageRange> page_ranges(size_t PAGE)
{
    // In the second row the range runs from PAGE + 1 to 4 * PAGE - 1. Page 1 lacks its first byte
    // and page 3 its last, which leaves page 2 alone.
    return {
        {"two whole pages", PAGE, 2 * PAGE, 1, 2},
        {"a range that starts and ends within pages", PAGE + 1, 3 * PAGE - 2, 2, 1},
        {"less than a page", PAGE, PAGE - 1, 0, 0},
        {"nothing", PAGE, 0, 0, 0},
    };
}

} // namespace

TEST(System, DiscardedPagesReadAsZerosAndOnlyThoseThatLieWholeInTheRange)
{
    // The page size differs between systems, so it is asked for at run time.
    auto const PAGE = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    for (PageRange const& each : page_ranges(PAGE)) {
        auto* const memory = static_cast<unsigned char*>(std::aligned_alloc(PAGE, 4 * PAGE));
        ASSERT_NE(memory, nullptr);
        // The pattern is not zero, so a discarded page can be told from one that was left alone.
        std::memset(memory, 0xAB, 4 * PAGE);
        platform::discardPages(memory + each.offset, each.bytes);
        for (size_t page = 0; page < 4; ++page) {
            bool const cleared = each.holds(page);
            EXPECT_TRUE(std::all_of(memory + page * PAGE, memory + (page + 1) * PAGE,
                                    [&](unsigned char byte) { return byte == (cleared ? 0 : 0xAB); }))
                << each.range << ", page " << page;
        }
        // The memory stays the process's, to be written again.
        std::memset(memory, 0xCD, 4 * PAGE);
        // Page 2 is discarded in the first two ranges, so this shows that such a page takes new
        // contents.
        EXPECT_EQ(memory[2 * PAGE], 0xCD) << each.range;
        std::free(memory);
    }
}

TEST(System, PopulatedPagesAreBackedAtOnceAndReadAsZerosAndOnlyThoseThatLieWholeInTheRange)
{
    auto const PAGE = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    for (PageRange const& each : page_ranges(PAGE)) {
        // Memory of its own, which no page of the system backs until it is touched.
        void* const mapped = mmap(nullptr, 4 * PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapped, MAP_FAILED);
        auto* const memory = static_cast<unsigned char*>(mapped);
        platform::populatePages(memory + each.offset, each.bytes);
        unsigned char resident[4] = {};
        // Residence has to be asked before the contents are read, because reading a page would
        // itself bring it in. The lowest bit of each entry tells whether that page is in memory.
        ASSERT_EQ(mincore(memory, 4 * PAGE, resident), 0);
        for (size_t page = 0; page < 4; ++page)
            EXPECT_EQ((resident[page] & 1) != 0, each.holds(page)) << each.range << ", page " << page;
        EXPECT_TRUE(std::all_of(memory, memory + 4 * PAGE, [](unsigned char byte) { return byte == 0; })) << each.range;
        munmap(mapped, 4 * PAGE);
    }
}
