#include "platform/Sanitizers.h"
#include "tests/support/ForkUnderLoad.h"
#include "tests/support/Mappings.h"
#include "tests/zelk/support/testing.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/internal/block_allocator.h"
#include "zelk/internal/class_builder.h"
#include "zelk/types/Type.h"
#include "zelk/values/Integer.h"
#include "zelk/values/String.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace zelk;

// The heaps of the address and thread sanitizers of g++ 12 are not safe across a fork: there a child waits for good on
// a lock of the sanitizer's allocator that a thread of the parent held, before it reaches any lock of ours.
#if !WSHARED_ADDRESS_SANITIZER && !WSHARED_THREAD_SANITIZER
namespace {

/// Makes `count` texts and drops them at once: more than a thread keeps, so that blocks come from the pages and go
/// back to them.
void make_and_drop_texts(int count)
{
    std::vector<String> texts;
    texts.reserve(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
        texts.emplace_back(std::string("a text that is made and dropped ") + std::to_string(index));
}

/// Describes a class of a name never used, with a field named after `suffix`, makes an instance of it, and looks up a
/// field of another name after it, which it answers the Error of: so that the class-description lock and the table of
/// member names are taken. A class of its own dies with its last handle; its member names are interned for good.
bool describe_a_new_class(std::string const& suffix)
{
    static std::atomic<int> fresh{0};
    std::string const number = std::to_string(fresh.fetch_add(1, std::memory_order_relaxed));
    Class_Generic const type = internal::class_builder("Fresh" + number)
                                   .fields(field(meta_field_untyped(String("_first" + suffix)), Integer::getType))
                                   .define()
                                   .unwrap();
    Any const instance = type();
    return instance.fieldValue(meta_field_untyped(String("_never" + suffix))).is_error();
}

/// Describes a new class as above whose member names come from a bounded set, which the first calls intern and the
/// later ones find again: an interned name is immortal, and a fork takes the lock of every immortal object, so that
/// names without end would make every fork slower than the last.
bool describe_a_new_class_of_known_names()
{
    constexpr int NAMES = 2'000;
    static std::atomic<int> next{0};
    return describe_a_new_class(std::to_string(next.fetch_add(1, std::memory_order_relaxed) % NAMES));
}

/// Reads the class and the parts of shared types, and asks them what they conform to, `rounds` times: every such read
/// takes the lock of a type that lives as long as the process, or of the list of its parts.
bool read_shared_types(int rounds)
{
    Type const integer = Integer::getType();
    Type const text = String::getType();
    bool answers = true;
    for (int round = 0; round < rounds; ++round) {
        answers = answers && integer.toClass().has_value() && text.parts().length() == 1 &&
                  integer.conformsTo(integer) && !integer.conformsTo(text);
    }
    return answers;
}

} // namespace

TEST(BlockCache, AChildForkedWhileOtherThreadsReadSharedTypesFinishes)
{
    auto const seen = ::test::fork_under_load(
        4, 300, [] { EXPECT_TRUE(read_shared_types(100)); }, [] { return read_shared_types(100); });
    EXPECT_EQ(seen.hung, 0) << "after " << seen.forks << " children";
    EXPECT_EQ(seen.failed, 0) << "after " << seen.forks << " children";
}

TEST(BlockCache, AChildForkedWhileOtherThreadsMakeAndDropTextsFinishes)
{
    auto const seen = ::test::fork_under_load(
        4, 300, [] { make_and_drop_texts(2'000); },
        [] {
            make_and_drop_texts(2'000);
            return true;
        });
    EXPECT_EQ(seen.hung, 0) << "after " << seen.forks << " children";
    EXPECT_EQ(seen.failed, 0) << "after " << seen.forks << " children";
}

TEST(BlockCache, AChildForkedWhileOtherThreadsDescribeClassesAndInternNamesFinishes)
{
    auto const describeAndMake = [] {
        EXPECT_TRUE(describe_a_new_class_of_known_names());
        make_and_drop_texts(200);
    };
    auto const seen = ::test::fork_under_load(4, 300, describeAndMake, [] {
        make_and_drop_texts(2'000);
        // Names that no loader uses, which the child interns anew.
        return describe_a_new_class("InChild");
    });
    EXPECT_EQ(seen.hung, 0) << "after " << seen.forks << " children";
    EXPECT_EQ(seen.failed, 0) << "after " << seen.forks << " children";
}
#endif

// The address sanitizer's build takes every block from the C heap.
#if !WSHARED_ADDRESS_SANITIZER
namespace {

/// Takes `count` blocks of a kept size, answers the last one's memory, and frees them all.
void const* take_and_free_blocks(size_t count)
{
    constexpr size_t SIZE = 400;
    std::vector<void*> blocks(count);
    for (void*& each : blocks)
        each = internal::allocate_block(SIZE);
    void const* const last = blocks.back();
    for (void* const each : blocks)
        internal::free_block(each, SIZE);
    return last;
}

/// In a process of its own, which has given no memory back to the system yet: exits with 0 where its first objects'
/// memory is not asked for large pages, and the memory of objects made once more than the kept sections went back
/// is.
[[noreturn]] void meet_memory_first_on_small_pages()
{
    // About 130 MB of blocks of 448 bytes: more than the 64 MB of empty sections that are kept and a large block.
    constexpr size_t MANY = 300'000;
    if (::test::asks_for_large_pages(take_and_free_blocks(1)))
        std::exit(1);
    take_and_free_blocks(MANY);
    // The last of as many again lies beyond the kept sections and what is left of the large block cut last.
    void const* const again = take_and_free_blocks(MANY);
    bool const systemHasThem = std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled");
    std::exit(!systemHasThem || ::test::asks_for_large_pages(again) ? 0 : 2);
}

} // namespace

TEST(BlockCache, MeetsAProcesssFirstMemoryOnSmallPagesAndMemoryTakenAgainOnLargeOnes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a new process, which has given nothing back
    EXPECT_EXIT(meet_memory_first_on_small_pages(), testing::ExitedWithCode(0), "");
}
#endif
