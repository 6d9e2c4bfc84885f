/*
 * Checks that values dropped under a lock are released after it is unlocked. The probe is an
 * instance whose finalizer runs a closure, and the closure tries the lock or uses the owner again,
 * which needs the lock to be free. The tests apply it to lock_result itself, to annotations on
 * three kinds of owner, and to an object's dynamic members and prototype. What the closure writes
 * down shows when it ran and what state the owner was in by then.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/base/lock_result.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Field.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/collections/HashMap.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/values/String.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

namespace {

/// An instance that runs `touch` when it is finalized.
Any finalized_by(std::function<void()> touch)
{
    // The closure is copied into the finalizer, but what it captures by reference must outlive the
    // returned instance.
    auto const type = class_builder("Touching").finalizer([touch](Any const&) { touch(); }).define().unwrap();
    return type();
}

} // namespace

TEST(LockResult, HoldsTheLockUntilItEndsAndAnEmptyOneRefusesAccess)
{
    spinlock lock;
    int data = 1;
    {
        lock_result<int> const held(lock, data);
        EXPECT_FALSE(lock.try_lock());
        EXPECT_EQ(*held, 1);
    }
    // A successful try_lock takes the lock, so it is given back at once.
    EXPECT_TRUE(lock.try_lock());
    lock.unlock();

    lock_result<int> empty;
    EXPECT_FALSE(empty.has_value());
    // The inner catch checks the message and rethrows, so that the outer macro can still check the
    // type.
    EXPECT_THROW(
        {
            try {
                empty.get_unsafe();
            } catch (std::logic_error const& error) {
                EXPECT_STREQ(error.what(), "[lock_result::get_unsafe] Empty value.");
                throw;
            }
        },
        std::logic_error);
    EXPECT_THROW(
        {
            try {
                empty.emplace(2);
            } catch (std::logic_error const& error) {
                EXPECT_STREQ(error.what(), "[lock_result::emplace] Empty value.");
                throw;
            }
        },
        std::logic_error);
}

TEST(LockResult, ReleasesWhatEmplaceReplacedOnlyAfterUnlocking)
{
    spinlock lock;
    std::vector<bool> freeWhenReleased;
    // The finalizer uses try_lock because a plain lock would spin forever if this thread still
    // held it. The vector is declared before the slot, since the finalizer writes to it.
    Any slot = finalized_by([&] {
        bool const free = lock.try_lock();
        if (free)
            lock.unlock();
        freeWhenReleased.push_back(free);
    });
    {
        lock_result<Any> held(lock, slot);
        held.emplace(1);
        // A second replacement must not push out the first value, which is still waiting for the
        // unlock.
        held.emplace(2);
        EXPECT_TRUE(freeWhenReleased.empty());
    }
    EXPECT_EQ(freeWhenReleased, std::vector<bool>{true});
    EXPECT_EQ(slot, 2);
}

TEST(Annotations, AValueRemovedOrReplacedIsReleasedUnlockedSoItsFinalizerMayReadTheOwner)
{
    Any const owners[] = {I_Callable_Generic([] {}), class_builder("Annotated").define().unwrap(), Field()};
    for (Any const& owner : owners) {
        auto const annotated = I_HasAnnotations::cast(owner).unwrap();
        std::vector<std::string> seen;
        // The closure both writes and reads the owner, so it needs the annotations to be usable
        // for either.
        auto const touchOwner = [&] {
            annotated.setAnnotation("seen", 1);
            seen.push_back(annotated.hasAnnotation("kept") ? "kept" : "lost");
        };
        annotated.setAnnotation("kept", 0);
        // The annotation holds the last reference, so removing it runs the finalizer.
        annotated.setAnnotation("removed", finalized_by(touchOwner));
        annotated.removeAnnotation("removed");
        annotated.setAnnotation("replaced", finalized_by(touchOwner));
        annotated.setAnnotation("replaced", 2);
        EXPECT_EQ(seen, (std::vector<std::string>{"kept", "kept"})) << annotated;
        EXPECT_EQ(annotated.annotationValue("seen"), 1) << annotated;
        EXPECT_FALSE(annotated.hasAnnotation("removed")) << annotated;
    }
}

TEST(Annotations, AClassMapReplacedWholeIsReleasedAfterTheAnnotationLock)
{
    Any const type = class_builder("Remapped").define().unwrap();
    auto const& object = object_as<object_value_class>(type);
    bool sawValue = false;
    // The finalizer finds "new" only if it runs once the replacement map is in place.
    object.annotations().set("old", finalized_by([&] { sawValue = object.annotations().contains("new"); }));
    {
        // The slot keeps the annotations locked to the end of this block, and the old map goes
        // after that.
        auto slot = object_as<object_value_class>(type).annotations_unsafe();
        HashMap<String, Any> const replacement;
        replacement.set("new", 1);
        slot.emplace(replacement);
    }
    EXPECT_TRUE(sawValue);
    EXPECT_EQ(object.annotations().value("new"), 1);
}

TEST(DynamicMembers, AMemberOrPrototypeRemovedOrReplacedIsReleasedUnlockedSoItsFinalizerMayReadTheOwner)
{
    static constinit meta_method<Any> const $shout{"shout"};
    static constinit meta_property<Any> const $$tag{"tag"};
    Any const owner = make_list_of({});
    auto& object = *object_of(owner);
    // Each finalizer writes down which of the property, the method and the prototype the owner still has.
    std::vector<std::string> seen;
    auto const readOwner = [&] {
        seen.push_back(std::string(object.dynamic_property($$tag).has_value() ? "p" : "-") +
                       (object.dynamic_method($shout).has_value() ? "m" : "-") +
                       (object_of(object.prototype()) ? "o" : "-"));
    };
    // The callable captures the instance, so releasing the method releases it and runs the
    // finalizer.
    auto const holding = [&] {
        Any const held = finalized_by(readOwner);
        return I_Callable_Generic([held] { return held; });
    };

    object.insert_property_value_unsafe($$tag, finalized_by(readOwner));
    object.insert_method($shout, holding());
    object.set_prototype(finalized_by(readOwner));
    object.insert_method($shout, holding());
    object.set_prototype({});
    object.remove_method($shout);
    object.remove_property($$tag);
    // Replacing the method finds all three present (pmo), as the new method is already in.
    // Clearing the prototype, the method and the property then each finds its own member gone.
    EXPECT_EQ(seen, (std::vector<std::string>{"pmo", "pm-", "p--", "---"}));
}
