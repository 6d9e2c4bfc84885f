/*
 * Lets four threads ask at once for what is made on first use, the other encodings of a text and
 * the key of a name, and demands that all of them get the same one.
 */
#include "tests/support/Threads.h"
#include "tests/zelk/values/text_forms.h"

#include <array>

using namespace zelk;

namespace {

constexpr size_t THREADS = 4;
constexpr int ROUNDS = 200;

} // namespace

TEST(StringThreads, ThreadsThatFillTheCachesSeeOneCopy)
{
    for (int round = 0; round < ROUNDS; ++round) {
        // A new text each round starts with nothing cached, and the two storages alternate.
        String const text = round % 2 ? String("caf\u00e9") : String(u"caf\u00e9");
        std::array<std::pair<void const*, void const*>, THREADS> seen;
        ::test::run_together(THREADS, [&](size_t thread) {
            EXPECT_EQ(text.toUtf8().view(), "caf\u00e9");
            seen[thread] = {text.data(), text.c_str()};
        });
        ASSERT_THAT(seen, testing::Each(seen[0]));
    }
}

TEST(StringThreads, ThreadsThatInternOneNameGetOneKey)
{
    std::array<std::vector<uint64_t>, THREADS> ids;
    ::test::run_together(THREADS, [&](size_t thread) {
        for (int round = 0; round < ROUNDS; ++round)
            ids[thread].push_back(meta_method_untyped(String("interned{}").arg(round)).id());
    });
    EXPECT_THAT(ids, testing::Each(ids[0]));
    EXPECT_EQ(meta_method_untyped("interned0").id(), ids[0][0]);
    // Fields and methods of one name have different keys.
    EXPECT_NE(meta_field_untyped("interned0").id(), ids[0][0]);
}
