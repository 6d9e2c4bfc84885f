#include "platform/System.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

constexpr size_t LARGE = platform::LARGE_PAGE_BYTES;

/// The flags that the system keeps for the mapping that holds `at`, as its own listing of the process's memory names
/// them, or the empty text where no mapping holds it.
std::string mapping_flags(void const* at)
{
    auto const address = reinterpret_cast<uintptr_t>(at);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        uintptr_t start = 0;
        uintptr_t end = 0;
        char dash = 0;
        std::istringstream fields(line);
        if (fields >> std::hex >> start >> dash >> end && dash == '-' && line.find(':') > line.find(' ')) {
            inside = start <= address && address < end;
            continue;
        }
        if (inside && line.starts_with("VmFlags:"))
            return line;
    }
    return {};
}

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
        if (each.asked != 0) {
            EXPECT_EQ(asked.data(), memory + each.firstAsked) << each.range;
        }
    }
    // Where the system has large pages, the memory asked for is marked to be backed by them.
    if (std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled")) {
        std::span<std::byte> const asked = platform::preferLargePages(memory, 4 * LARGE);
        EXPECT_NE(mapping_flags(asked.data()).find(" hg"), std::string::npos) << mapping_flags(asked.data());
    }
    std::free(memory);
}

TEST(System, DiscardedPagesReadAsZerosAndOnlyThoseThatLieWholeInTheRange)
{
    auto const PAGE = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    struct Case {
        char const* range;
        size_t offset;
        size_t bytes;
        size_t firstCleared; ///< in pages
        size_t cleared;
    };
    Case const cases[] = {
        {"two whole pages", PAGE, 2 * PAGE, 1, 2},
        {"a range that starts and ends within pages", PAGE + 1, 3 * PAGE - 2, 2, 1},
        {"less than a page", PAGE, PAGE - 1, 0, 0},
        {"nothing", PAGE, 0, 0, 0},
    };
    for (Case const& each : cases) {
        auto* const memory = static_cast<unsigned char*>(std::aligned_alloc(PAGE, 4 * PAGE));
        ASSERT_NE(memory, nullptr);
        std::memset(memory, 0xAB, 4 * PAGE);
        platform::discardPages(memory + each.offset, each.bytes);
        for (size_t page = 0; page < 4; ++page) {
            bool const cleared = page >= each.firstCleared && page < each.firstCleared + each.cleared;
            EXPECT_TRUE(std::all_of(memory + page * PAGE, memory + (page + 1) * PAGE,
                                    [&](unsigned char byte) { return byte == (cleared ? 0 : 0xAB); }))
                << each.range << ", page " << page;
        }
        // The memory stays the process's, to be written again.
        std::memset(memory, 0xCD, 4 * PAGE);
        EXPECT_EQ(memory[2 * PAGE], 0xCD) << each.range;
        std::free(memory);
    }
}
