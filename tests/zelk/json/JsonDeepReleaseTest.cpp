#include "tests/zelk/support/testing.h"

#include "zelk/internal/object_value_list.h"
#include "zelk/internal/object_value_weak_ref.h"
#include "zelk/internal/object_walk.h"
#include "zelk/types/None.h"

#include <algorithm>
#include <vector>

#include <pthread.h>

// Apart from the concurrent tests of a release: the thread sanitizer's build, which runs those, would take long over a
// million objects, and the thread here only gives the release a small stack.

namespace zelk {
namespace {

using internal::make_list_of;
using internal::make_weak_ref;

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
    // The thread's own value is released as the thread ends, after its other releases have gone.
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

} // namespace
} // namespace zelk
