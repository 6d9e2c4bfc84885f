#include "tests/zelk/support/testing.h"

#include "zelk/callables/closure.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/None.h"
#include "zelk/values/String.h"

#include <algorithm>
#include <string>
#include <vector>

#include <pthread.h>

// Apart from the concurrent tests of a release: the thread sanitizer's build, which runs those, would take long over a
// million objects, and the thread here only gives the release a small stack.

namespace zelk {
namespace {

using internal::make_closure;
using internal::make_list_of;
using internal::make_weak_ref;
using internal::object_of;

/// Runs `work` on a thread whose stack is far smaller than a frame for each of a million objects would need.
void on_a_small_stack(void (*work)())
{
    constexpr size_t STACK_BYTES = 256 * 1024;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, STACK_BYTES), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* argument) -> void* {
                      reinterpret_cast<void (*)()>(argument)();
                      return nullptr;
                  },
                  reinterpret_cast<void*>(work)),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(JsonRelease, AChainAMillionDeepIsReleasedOnASmallStack)
{
    // A chain of lists, every thousandth of which has a weak reference, so that its end leaves its memory to that.
    static Any chain;
    static std::vector<Any> weak;
    chain = make_list_of({});
    for (int link = 0; link < 1'000'000; ++link) {
        chain = make_list_of({chain});
        if (link % 1000 == 0)
            weak.push_back(make_weak_ref(chain));
    }
    on_a_small_stack([] { chain = {}; });
    EXPECT_TRUE(std::ranges::all_of(weak, [](Any const& reference) { return is_none(internal::unwrap(reference)); }));
    weak.clear();
}

TEST(JsonRelease, AChainAMillionDeepThatAThreadHoldsToItsEndIsReleasedOnASmallStack)
{
    // The thread's own value outlives what the thread's releases keep for their walk, which ends before it.
    static Any chain;
    static Any reference;
    chain = make_list_of({});
    reference = make_weak_ref(chain);
    for (int link = 0; link < 1'000'000; ++link)
        chain = make_list_of({chain});
    on_a_small_stack([] {
        thread_local Any held;
        held = std::move(chain);
        Any released = make_list_of({make_list_of({})});
        released = {};
    });
    EXPECT_TRUE(is_none(internal::unwrap(reference)));
    reference = {};
}

TEST(JsonRelease, ADocumentAHundredThousandDeepEndsEachLaterItemOnlyAfterTheEarlierOnesAndInTheOrderOfTheText)
{
    // Even levels are [next, []], odd ones [next]; the innermost is [].
    constexpr int LEVELS = 100'000;
    constexpr int LAST_WEAK_LEVEL = 50'000;
    std::string text(LEVELS, '[');
    text += "[]";
    for (int level = LEVELS - 1; level >= 0; --level)
        text += level % 2 == 0 ? ",[]]" : "]";
    JsonDocument document = JsonDocument::fromString(String(text)).unwrap();

    // The arrays in the order of the text: the levels down to the innermost, then the later items from the deepest up.
    std::vector<Any> spine;
    std::vector<Any> later(LEVELS);
    for (Any array = document.array().unwrap(); object_of(array);) {
        spine.push_back(array);
        JsonArray const level = JsonArray::cast(array).unwrap();
        if (level.length() == 2)
            later[spine.size() - 1] = level.at(1).unwrap();
        array = level.length() == 0 ? Any() : Any(level.at(0).unwrap());
    }
    ASSERT_EQ(spine.size(), size_t{LEVELS} + 1);
    std::vector<Any> inTextOrder = spine;
    for (int level = LEVELS - 1; level >= 0; --level)
        if (object_of(later[static_cast<size_t>(level)]))
            inTextOrder.push_back(later[static_cast<size_t>(level)]);

    std::vector<Any> weak;
    for (int level = 2; level <= LAST_WEAK_LEVEL; level += 2)
        weak.push_back(make_weak_ref(later[static_cast<size_t>(level)]));
    std::vector<size_t> heard;
    heard.reserve(inTextOrder.size());
    for (size_t index = 0; index < inTextOrder.size(); ++index)
        object_of(inTextOrder[index])->watch(make_closure([&heard, index](int64_t message) {
            if (message == 1)
                heard.push_back(index);
        }));
    size_t resolvedAtTheInnermost = 0;
    object_of(spine.back())->watch(make_closure([&](int64_t message) {
        if (message == 1)
            resolvedAtTheInnermost = static_cast<size_t>(std::ranges::count_if(
                weak, [](Any const& reference) { return !is_none(internal::unwrap(reference)); }));
    }));
    size_t const count = inTextOrder.size();
    spine.clear();
    later.clear();
    inTextOrder.clear();

    document = JsonDocument(JsonArray());
    EXPECT_EQ(resolvedAtTheInnermost, weak.size());
    EXPECT_TRUE(std::ranges::all_of(weak, [](Any const& reference) { return is_none(internal::unwrap(reference)); }));
    ASSERT_EQ(heard.size(), count);
    size_t inOrder = 0;
    while (inOrder < count && heard[inOrder] == inOrder)
        ++inOrder;
    EXPECT_EQ(inOrder, count) << "the first out of order: " << (inOrder < count ? heard[inOrder] : 0);
}

} // namespace
} // namespace zelk
