#include "platform/Sanitizers.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/memory/block_allocator.h"
#include "zelk/objects/object_value.h"
#include "zelk/values/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Under the address sanitizer of this build, objects still take their blocks from the pages, which keep their free
// blocks and the prefixes before them poisoned.

using namespace zelk;
using namespace zelk::internal;

namespace {

/// What a block of the smallest class holds, and how far apart two such blocks lie: a prefix lies between them.
constexpr size_t SMALL = 48;
constexpr size_t BLOCK = 64;

void write_at(void* block, ptrdiff_t offset)
{
    *(static_cast<unsigned char volatile*>(block) + offset) = 0xA5;
}

} // namespace

TEST(BlockCache, TheSanitizerReportsAWriteIntoAFreedBlockOrPastABlock)
{
    static_assert(WSHARED_ADDRESS_SANITIZER, "built with the address sanitizer alone");
    struct Case {
        char const* write;
        std::function<void()> run;
    };
    Case const cases[] = {
        {"into a block freed into the thread's magazine",
         [] {
             void* const block = allocate_block(SMALL);
             free_block(block, SMALL);
             write_at(block, 0);
         }},
        {"into a block that went back to its page",
         [] {
             // More than the thread keeps of the class, so that the first ones go back to their pages.
             std::vector<void*> blocks(4'000);
             for (void*& block : blocks)
                 block = allocate_block(SMALL);
             for (void* block : blocks)
                 free_block(block, SMALL);
             write_at(blocks.front(), 8);
         }},
        {"into the link of a block freed on another thread, on its way home",
         [] {
             // More than the freeing thread keeps of the class, so that the first ones go home from it in runs.
             std::vector<void*> blocks(4'000);
             for (void*& block : blocks)
                 block = allocate_block(SMALL);
             std::thread([&] {
                 for (void* block : blocks)
                     free_block(block, SMALL);
             }).join();
             write_at(blocks.front(), 0);
         }},
        {"into the object of a text that died",
         [] {
             object_value* object = nullptr;
             {
                 String const text(std::string("a text that dies"));
                 object = object_of(text);
             }
             write_at(object, sizeof(object_value));
         }},
        {"past a block into the prefix of the next, which is in use",
         [] {
             std::vector<unsigned char*> blocks;
             for (int index = 0; index < 8; ++index)
                 blocks.push_back(static_cast<unsigned char*>(allocate_block(SMALL)));
             for (unsigned char* block : blocks)
                 if (std::ranges::find(blocks, block + BLOCK) != blocks.end())
                     write_at(block, SMALL);
         }},
    };
    for (Case const& each : cases)
        EXPECT_DEATH(each.run(), "AddressSanitizer: use-after-poison") << each.write;
}

TEST(BlockCache, ABlockHandedOutAgainIsWholeForItsNewUser)
{
    void* const block = allocate_block(SMALL);
    free_block(block, SMALL);
    void* const again = allocate_block(SMALL);
    for (size_t offset = 0; offset < SMALL; ++offset)
        write_at(again, static_cast<ptrdiff_t>(offset));
    free_block(again, SMALL);
}

TEST(BlockCache, DocumentsDroppedOnAnotherThreadTouchNoBlockOutOfReach)
{
    std::string text = "[";
    for (int index = 0; index < 2'000; ++index)
        text +=
            (index != 0 ? "," : "") + std::string(R"({"id": )") + std::to_string(index) + R"(, "tags": [1.5, "two"]})";
    text += "]";
    String const source(text);
    String const expected = JsonDocument::fromString(source).unwrap().toString();
    for (int round = 0; round < 4; ++round) {
        std::vector<JsonDocument> read;
        for (int document = 0; document < 3; ++document)
            read.push_back(JsonDocument::fromString(source).unwrap());
        EXPECT_EQ(read.back().toString(), expected) << "round " << round;
        std::thread([&] { read.clear(); }).join();
    }
}
