/*
 * Checks weak references to lists, both without a target and with one. The first test compares
 * object identity, since an empty reference and a class field of a weak-reference type give one
 * shared object. The second drops the last strong reference on one thread while another keeps
 * resolving the weak one.
 */
#include "zelk/types/WeakRef.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/List.h"

#include <atomic>
#include <optional>
#include <thread>

namespace zelk::test {
namespace {

TEST(WeakRef, ADefaultReferenceIsTheSharedOneWithoutATarget)
{
    WeakRef<List<Integer>> const empty;
    EXPECT_TRUE(same_object(empty, WeakRef_Generic::createInstance()));
    EXPECT_TRUE(empty.expired());
    EXPECT_FALSE(empty.resolve().has_value());
    EXPECT_EQ(empty.use_count(), 0);

    // A live target's count holds the reference that the count itself takes.
    List<Integer> const target{1};
    WeakRef<List<Integer>> const reference(target);
    EXPECT_EQ(reference.use_count(), 2);

    // So does a field of a weak-reference type, typed or not.
    Any const instance =
        class_builder("Referrer")
            .fields(field("_typed", WeakRef<List<Integer>>::getType), field("_untyped", WeakRef_Generic::getType))
            .define()
            .unwrap()();
    for (char const* name : {"_typed", "_untyped"})
        EXPECT_TRUE(same_object(instance.fieldValue(meta_field_untyped(name)).unwrap(), empty)) << name;
}

TEST(WeakRef, ResolvesToALiveTargetOrToNothingWhileTheLastReleaseRaces)
{
    for (int round = 0; round < 200; ++round) {
        std::optional<List<Integer>> list(List<Integer>{7});
        WeakRef<List<Integer>> const reference(*list);
        std::atomic<bool> go = false;
        std::thread resolver([&] {
            // Spins until the flag is set, so that resolving and the release start close together
            // and can overlap.
            while (!go) {
            }
            for (int attempt = 0; attempt < 50; ++attempt) {
                if (auto const found = reference.resolve(); found.has_value()) {
                    // A successful resolve must give a usable list, so its one item is read even
                    // if the release has happened meanwhile.
                    EXPECT_EQ(found.unwrap().length(), 1);
                }
            }
        });
        go = true;
        list.reset();
        // The thread uses go and reference by reference, so it must end before they leave scope.
        // Joining also drops what it resolved, so expired can be checked.
        resolver.join();
        EXPECT_TRUE(reference.expired());
    }
}

} // namespace
} // namespace zelk::test
