#include "platform/Sanitizers.h"
#include "tests/support/ForkUnderLoad.h"
#include "tests/support/Mappings.h"
#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/memory/block_allocator.h"
#include "zelk/types/Type.h"
#include "zelk/values/Integer.h"
#include "zelk/values/String.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace zelk;

namespace {

/// Sizes of every class of the blocks that are kept, two of the larger ones that pages hold, and one beyond those.
constexpr size_t SIZES[] = {48, 100, 170, 240, 300, 380, 440, 496, 700, 2032, 3000};

/// A block that one thread handed to another, with what its maker wrote at its ends.
struct stamped {
    void* block;
    size_t size;
    uint64_t stamp;
};

void stamp(stamped const& made)
{
    auto* const bytes = static_cast<std::byte*>(made.block);
    std::memcpy(bytes, &made.stamp, sizeof made.stamp);
    std::memcpy(bytes + made.size - sizeof made.stamp, &made.stamp, sizeof made.stamp);
}

bool still_stamped(stamped const& made)
{
    auto const* const bytes = static_cast<std::byte const*>(made.block);
    uint64_t first = 0, last = 0;
    std::memcpy(&first, bytes, sizeof first);
    std::memcpy(&last, bytes + made.size - sizeof last, sizeof last);
    return first == made.stamp && last == made.stamp;
}

/// Batches of blocks on their way from the threads that make them to those that free them.
class hand_over {
public:
    void put(std::vector<stamped> batch)
    {
        {
            std::lock_guard const guard(_lock);
            _batches.push_back(std::move(batch));
        }
        _ready.notify_one();
    }

    /// The next batch, or an empty one once every maker has ended and none is left.
    std::vector<stamped> take()
    {
        std::unique_lock guard(_lock);
        _ready.wait(guard, [&] { return !_batches.empty() || _makers == 0; });
        if (_batches.empty())
            return {};
        std::vector<stamped> batch = std::move(_batches.front());
        _batches.pop_front();
        return batch;
    }

    void maker_ends()
    {
        {
            std::lock_guard const guard(_lock);
            --_makers;
        }
        _ready.notify_all();
    }

    explicit hand_over(int makers) : _makers(makers) {}

private:
    std::mutex _lock;
    std::condition_variable _ready;
    std::deque<std::vector<stamped>> _batches;
    int _makers;
};

} // namespace

TEST(BlockCache, NoBlockIsHandedOutTwiceOrChangedWhileThreadsFreeWhatOthersMade)
{
    // Makers and freers at once, each freer taking the batches of any maker, so that every heap has blocks freed into
    // it from many threads while it hands out more.
    constexpr int MAKERS = 4;
    constexpr int FREERS = 4;
    constexpr int BATCHES = 60;
    constexpr int PER_BATCH = 400;
    hand_over between(MAKERS);
    std::atomic<int> changed{0};
    ::test::run_together(MAKERS + FREERS, [&](int thread) {
        if (thread < MAKERS) {
            for (int batch = 0; batch < BATCHES; ++batch) {
                std::vector<stamped> made;
                for (int index = 0; index < PER_BATCH; ++index) {
                    size_t const size = SIZES[static_cast<size_t>(index + batch) % std::size(SIZES)];
                    auto const mark = static_cast<uint64_t>(thread) << 48 | static_cast<uint64_t>(batch) << 24 |
                                      static_cast<uint64_t>(index);
                    made.push_back({internal::allocate_block(size), size, mark});
                    stamp(made.back());
                }
                // Some blocks die on the thread that made them, among those that others free.
                for (size_t index = 0; index < made.size(); index += 7) {
                    changed += still_stamped(made[index]) ? 0 : 1;
                    internal::free_block(made[index].block, made[index].size);
                    made[index] = made.back();
                    made.pop_back();
                }
                between.put(std::move(made));
            }
            between.maker_ends();
            return;
        }
        for (std::vector<stamped> batch = between.take(); !batch.empty(); batch = between.take())
            for (stamped const& each : batch) {
                changed += still_stamped(each) ? 0 : 1;
                internal::free_block(each.block, each.size);
            }
    });
    EXPECT_EQ(changed.load(), 0) << "blocks written by another user while in use";
}

// The sanitizer's build hands every block back to it, to find a use after free.
#if !WSHARED_ADDRESS_SANITIZER
TEST(BlockCache, BlocksFreedOnOtherThreadsGoHomeAndServeTheNextOnes)
{
    // Each maker makes more blocks of one size than it keeps for itself and hands them to freers (one alone, or
    // several at once), all but a few in each page, which it keeps so that its pages stay its own; once those are
    // freed, the makers make as many again, three times: the blocks that came home serve the next round rather than
    // new pages. The first round takes what earlier threads left.
    constexpr int MAKERS = 4;
    constexpr int ROUNDS = 3;
    constexpr int COUNT = 20'000; // far more than the blocks that a maker has yet to hand out when it starts again
    constexpr size_t SIZE = 100;
    constexpr size_t KEPT_EVERY = 16;
    for (int const freersOfEach : {1, 3}) {
        std::vector<std::vector<std::vector<void*>>> given(ROUNDS, std::vector<std::vector<void*>>(MAKERS));
        std::atomic<int> freers{0};
        std::atomic<int> made{0};
        ::test::run_together(MAKERS * (1 + freersOfEach), [&](int thread) {
            int const maker = thread % MAKERS;
            for (int round = 0; round < ROUNDS; ++round) {
                if (thread < MAKERS) {
                    for (int left = freers.load(); left != round * MAKERS * freersOfEach; left = freers.load())
                        freers.wait(left);
                    for (int index = 0; index < COUNT; ++index)
                        given[round][maker].push_back(internal::allocate_block(SIZE));
                    made.fetch_add(1);
                    made.notify_all();
                    continue;
                }
                for (int ready = made.load(); ready != (round + 1) * MAKERS; ready = made.load())
                    made.wait(ready);
                int const freer = thread / MAKERS - 1;
                std::vector<void*> const& blocks = given[round][maker];
                for (size_t index = static_cast<size_t>(freer); index < blocks.size();
                     index += static_cast<size_t>(freersOfEach))
                    if (index % KEPT_EVERY != 0)
                        internal::free_block(blocks[index], SIZE);
                freers.fetch_add(1);
                freers.notify_all();
            }
        });
        for (int round = 1; round + 1 < ROUNDS; ++round) {
            std::set<void*> before;
            for (std::vector<void*> const& blocks : given[round])
                before.insert(blocks.begin(), blocks.end());
            int reused = 0;
            for (std::vector<void*> const& blocks : given[round + 1])
                for (void* block : blocks)
                    reused += before.contains(block) ? 1 : 0;
            EXPECT_GE(reused, MAKERS * COUNT * 8 / 10) << freersOfEach << " freers of each maker's blocks";
        }
        for (auto const& round : given)
            for (std::vector<void*> const& blocks : round)
                for (size_t index = 0; index < blocks.size(); index += KEPT_EVERY)
                    internal::free_block(blocks[index], SIZE);
    }
}
#endif

// The sanitizer's build hands every block back to it, to find a use after free.
#if !WSHARED_ADDRESS_SANITIZER
TEST(BlockCache, AThreadKeepsTheLast1022BlocksThatItFreedOfEachSizeForItsNextOnes)
{
    // A new thread that has made a whole number of magazines' worth of blocks of one size frees 1,533 of them: two
    // magazines' worth stay with it, and the first 511 go back to their pages once the two are full. Its next 1,022
    // blocks of that size are the 1,022 that it freed last, every one of them, before any other; the next ones come
    // from its pages, which hand out their free blocks in the order in which they lie, rather than those freed last
    // first, as a magazine would.
    static constexpr size_t MAGAZINE = 511;
    static constexpr size_t KEPT = 2 * MAGAZINE;
    for (size_t const size : SIZES) {
        if (size > 496)
            continue;
        std::thread([size] {
            std::vector<void*> made(4 * MAGAZINE);
            for (void*& each : made)
                each = internal::allocate_block(size);
            for (size_t index = 0; index < MAGAZINE + KEPT; ++index)
                internal::free_block(made[index], size);
            std::set<void*> const freedLast(made.begin() + MAGAZINE, made.begin() + MAGAZINE + KEPT);
            std::vector<void*> next(KEPT);
            for (void*& each : next)
                each = internal::allocate_block(size);
            size_t fromThoseFreedLast = 0;
            for (void* const each : next)
                fromThoseFreedLast += freedLast.contains(each) ? 1 : 0;
            EXPECT_EQ(fromThoseFreedLast, KEPT) << size << " bytes";
            std::vector<void*> fromPages(MAGAZINE);
            for (void*& each : fromPages)
                each = internal::allocate_block(size);
            size_t backwards = 0;
            for (size_t index = 1; index < fromPages.size(); ++index)
                backwards += fromPages[index] < fromPages[index - 1] ? 1 : 0;
            // A step back only from one page to the next.
            EXPECT_LT(backwards, 16U) << size << " bytes";
            for (void* const each : fromPages)
                internal::free_block(each, size);
            for (void* const each : next)
                internal::free_block(each, size);
            for (size_t index = MAGAZINE + KEPT; index < made.size(); ++index)
                internal::free_block(made[index], size);
        }).join();
    }
}
#endif

// The sanitizers' builds take every block from their own heaps.
#if !WSHARED_ADDRESS_SANITIZER && !WSHARED_THREAD_SANITIZER
TEST(BlockCache, BlocksOfUpTo2032BytesComeFromPagesAndThoseFreedOnOtherThreadsServeTheNextOnes)
{
    // A thread makes blocks of each size beyond the kept ones, as the tables of objects of many members are: the C
    // heap gives none of them. Another thread frees them, all but every eighth, which keeps their pages the maker's,
    // and the maker's next ones are those that came home, not new memory. Past 2,032 bytes the C heap gives them.
    constexpr size_t COUNT = 2'000;
    constexpr size_t KEPT_EVERY = 8;
    for (size_t const size : {size_t{497}, size_t{700}, size_t{1'000}, size_t{1'500}, size_t{2'032}, size_t{2'033}}) {
        bool const inPages = size <= 2'032;
        std::vector<void*> made(COUNT);
        std::vector<void*> again(COUNT);
        size_t heapGrew = 0;
        std::thread([&] {
            size_t const before = mallinfo2().uordblks;
            for (void*& each : made)
                each = internal::allocate_block(size);
            size_t const after = mallinfo2().uordblks;
            heapGrew = after > before ? after - before : 0;
            std::thread([&] {
                for (size_t index = 0; index < made.size(); ++index)
                    if (index % KEPT_EVERY != 0)
                        internal::free_block(made[index], size);
            }).join();
            for (void*& each : again)
                each = internal::allocate_block(size);
            for (void* const each : again)
                internal::free_block(each, size);
            for (size_t index = 0; index < made.size(); index += KEPT_EVERY)
                internal::free_block(made[index], size);
        }).join();
        if (inPages) {
            EXPECT_LT(heapGrew, COUNT * size / 20) << size << " bytes";
            std::set<void*> const freed(made.begin(), made.end());
            size_t reused = 0;
            for (void* const each : again)
                reused += freed.contains(each) ? 1 : 0;
            EXPECT_GE(reused, COUNT * (KEPT_EVERY - 1) / KEPT_EVERY) << size << " bytes";
        } else {
            EXPECT_GE(heapGrew, COUNT * size) << size << " bytes";
        }
    }
}
#endif

// The sanitizer's build hands every block back to it, to find a use after free.
#if !WSHARED_ADDRESS_SANITIZER
TEST(BlockCache, AThreadKeepsTheLastBlockThatItFreedOfEachLargerSizeForItsNextOne)
{
    // Of two blocks freed one after the other, the second serves the thread's next block of that size, and the first,
    // which went back to its page, the one after it, as the page's first free block; so a thread that makes and frees
    // one such block at a time leaves its page and section as they are.
    for (size_t const size : {size_t{497}, size_t{1'000}, size_t{2'032}}) {
        std::thread([size] {
            void* const first = internal::allocate_block(size);
            void* const second = internal::allocate_block(size);
            void* const third = internal::allocate_block(size);
            internal::free_block(first, size);
            internal::free_block(second, size);
            void* const next = internal::allocate_block(size);
            void* const after = internal::allocate_block(size);
            EXPECT_EQ(next, second) << size << " bytes";
            EXPECT_EQ(after, first) << size << " bytes";
            for (void* const each : {next, after, third})
                internal::free_block(each, size);
        }).join();
    }
}
#endif

TEST(BlockCache, DocumentsReadOnOneThreadAndDroppedOnAnotherReadTheSameEveryTime)
{
    // Readers hand whole documents to droppers, pairs side by side and one reader to many droppers, while the threads
    // of the next round start: every document reads back as it was read, and its blocks reach their pages.
    std::string text = "[";
    for (int index = 0; index < 3'000; ++index)
        text += (index != 0 ? "," : "") + std::string(R"({"id": )") + std::to_string(index) +
                R"(, "name": "item", "tags": [1.5, 2.5], "more": {"a": null}})";
    text += "]";
    String const source(text);
    String const expected = JsonDocument::fromString(source).unwrap().toString();
    constexpr int READERS = 3;
    // Under the thread sanitizer, which sees a race without many meetings, each document costs many times as much.
    constexpr int DOCUMENTS = WSHARED_THREAD_SANITIZER ? 6 : 12;
    hand_over between(READERS);
    std::atomic<int> wrong{0};
    ::test::run_together(READERS * 2, [&](int thread) {
        if (thread < READERS) {
            for (int document = 0; document < DOCUMENTS; ++document) {
                JsonDocument read = JsonDocument::fromString(source).unwrap();
                between.put({{new JsonDocument(std::move(read)), 0, 0}});
            }
            between.maker_ends();
            return;
        }
        for (std::vector<stamped> batch = between.take(); !batch.empty(); batch = between.take()) {
            auto* const document = static_cast<JsonDocument*>(batch.front().block);
            wrong += document->toString() == expected ? 0 : 1;
            delete document;
        }
    });
    EXPECT_EQ(wrong.load(), 0);
}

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

/// In a process of its own: gives back to the system about 70 MB of the memory of objects made, beyond the kept
/// sections, then makes `count` more objects at once, or `later`; exits with 0 where the memory of the last of them,
/// which its heap still holds, is not asked for large pages.
[[noreturn]] void meet_memory_beyond_what_went_back_on_small_pages(std::chrono::milliseconds later, size_t count)
{
    constexpr size_t MANY = 300'000;
    take_and_free_blocks(MANY);
    std::this_thread::sleep_for(later);
    void const* const last = take_and_free_blocks(count);
    if (::test::mapping_flags(last).empty())
        std::exit(2);
    std::exit(::test::asks_for_large_pages(last) ? 1 : 0);
}

/// The blocks of 400 bytes, 448 with their prefix, that a section of 2 MB holds: 32 pages of 145.
constexpr size_t PER_SECTION = 32 * 145;
constexpr size_t SECTION_BYTES = size_t{2} << 20;
/// A large block of fifteen sections.
constexpr size_t LARGE_BLOCK_BYTES = 15 * SECTION_BYTES;

/// On a thread of its own, which then ends: makes blocks that fill two large blocks and two and a half sections of a
/// third, beside the sections that the process's start took, and frees them in the order in which it made them. The
/// first 64 MB of sections to come back are kept; once the thread's last blocks come back, the third large block,
/// beyond the bound, goes back whole: the sections that pages were cut from, at least three, backed by the system, and
/// the others never cut.
void give_back_a_large_block_cut_in_part()
{
    std::thread([] { take_and_free_blocks(PER_SECTION * 65 / 2); }).join();
}

/// In a process of its own: exits with 0 where what counts as given back to the system, for the large blocks taken
/// next to ask for its large pages, is what the system backed of the large block that went back, and not its sections
/// that no page was ever cut from.
[[noreturn]] void count_as_given_back_what_the_system_backed()
{
    give_back_a_large_block_cut_in_part();
    size_t const given = internal::given_back_lately();
    std::fprintf(stderr, "%zu bytes given back\n", given);
    std::exit(given >= 3 * SECTION_BYTES && given < LARGE_BLOCK_BYTES ? 0 : 1);
}

/// The bytes of the process's address space.
size_t address_space_bytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

/// In a process of its own, once a large block cut in part went back: with its address space bounded so that no large
/// block can be had, makes more blocks than the sections kept hold, so that each large block that it asks the heap for
/// takes some of what went back to ask for the system's large pages and, not had, gives that back. Exits with 0 where
/// as much is left as before.
[[noreturn]] void give_back_what_a_large_block_not_had_took_of_what_went_back()
{
    give_back_a_large_block_cut_in_part();
    // This thread's magazine and heap, and room for the blocks, before the bound.
    internal::free_block(internal::allocate_block(400), 400);
    std::vector<void*> blocks;
    blocks.reserve(PER_SECTION * 33);
    std::vector<void*> taken;
    taken.reserve(16);
    size_t const before = internal::given_back_lately();
    rlimit bound{};
    getrlimit(RLIMIT_AS, &bound);
    bound.rlim_cur = address_space_bytes() + (size_t{24} << 20);
    if (setrlimit(RLIMIT_AS, &bound) != 0)
        std::exit(2);
    // What the C heap can still give of that size under the bound, from memory that it holds.
    for (void* each = nullptr; taken.size() < 16 && (each = std::aligned_alloc(SECTION_BYTES, LARGE_BLOCK_BYTES));)
        taken.push_back(each);
    try {
        while (blocks.size() != blocks.capacity())
            blocks.push_back(internal::allocate_block(400));
    } catch (std::bad_alloc const&) {
    }
    size_t const after = internal::given_back_lately();
    std::fprintf(stderr, "%zu bytes given back, %zu after %zu blocks\n", before, after, blocks.size());
    for (void* const each : taken)
        std::free(each);
    std::exit(before != 0 && after == before ? 0 : 1);
}

} // namespace

TEST(BlockCache, MeetsAProcesssFirstMemoryOnSmallPagesAndMemoryTakenAgainOnLargeOnes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a new process, which has given nothing back
    EXPECT_EXIT(meet_memory_first_on_small_pages(), testing::ExitedWithCode(0), "");
}

TEST(BlockCache, MeetsMemoryBeyondWhatWentBackMomentsAgoOnSmallPages)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Twice as much as went back and was kept, at once.
    EXPECT_EXIT(meet_memory_beyond_what_went_back_on_small_pages(std::chrono::milliseconds(0), 600'000),
                testing::ExitedWithCode(0), "");
    // As much again, once what went back went long enough ago that the system may have handed it on.
    EXPECT_EXIT(meet_memory_beyond_what_went_back_on_small_pages(std::chrono::milliseconds(3'500), 300'000),
                testing::ExitedWithCode(0), "");
}

TEST(BlockCache, CountsAsGivenBackToTheSystemOnlyWhatTheSystemBackedOfALargeBlock)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a new process, which has given nothing back
    EXPECT_EXIT(count_as_given_back_what_the_system_backed(), testing::ExitedWithCode(0), "");
}

TEST(BlockCache, ALargeBlockThatTheHeapCannotGiveLeavesWhatWentBackToTheSystemToTheNextOnes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(give_back_what_a_large_block_not_had_took_of_what_went_back(), testing::ExitedWithCode(0), "");
}
#endif
