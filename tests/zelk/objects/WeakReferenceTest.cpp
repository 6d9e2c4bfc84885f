/*
 * Checks weak references and the placeholders that load an object through their owner on demand. A
 * weak reference made from another takes over the target itself, and resolves to nothing once the
 * target's last holder is gone. A placeholder knows an owner, an index and whether to wrap the
 * result weakly; loading calls a method looked up on the owner, be it the instance's own, one its
 * class's hook answers, or the class's. The test owner records the indexes it is asked for and
 * keeps the lists it makes, so a test decides when they die.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/collections/List.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/definitions/method_builder.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/values/Integer.h"

#include <vector>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

TEST(WeakReference, OneMadeFromAnotherRefersToItsTargetAndNoneChains)
{
    Any target = make_list_of({1});
    Any const first = make_weak_ref(target);
    Any const second = make_weak_ref(first);
    // Built through the constructor instead of make_weak_ref, to show that it unwraps a reference
    // in the same way.
    Any const made(adopt(new object_value_weak_ref(first)));
    for (Any const& reference : {first, second, made}) {
        EXPECT_EQ(object_as<object_value_weak_ref>(reference).target_address(), object_of(target));
        EXPECT_TRUE(same_object(object_as<object_value_weak_ref>(reference).resolve(), target));
    }
    // This is the last strong handle, since those that resolve returned above were temporaries;
    // the list dies here.
    target = {};
    for (Any const& reference : {first, second, made})
        EXPECT_FALSE(object_of(object_as<object_value_weak_ref>(reference).resolve()));

    // Without a target, a reference is the shared one, or resolves to nothing.
    Any const targetless(adopt(new object_value_weak_ref()));
    for (Any const& reference : {make_weak_ref({}), make_weak_ref(targetless), targetless}) {
        EXPECT_FALSE(object_of(object_as<object_value_weak_ref>(reference).resolve()));
        EXPECT_EQ(object_as<object_value_weak_ref>(reference).target_address(), nullptr);
    }
    // A reference without a target is not copied: the shared empty object is returned in its
    // place.
    EXPECT_EQ(object_of(make_weak_ref(targetless)), g_value_weak_ref_empty);
}

namespace {

/// The values that an owner loads, kept alive by the test.
struct Loads {
    // Without these strong handles a weakly loaded list would die before the test could resolve
    // it; clearing them ends its life on purpose.
    std::vector<Any> kept;
    // Indexes in the order of the calls, including those that fail.
    std::vector<int64_t> asked;
};

/// An owner whose class loads `Loads`' values: a list of the index, or an Error for a negative index.
Any owner_of(Loads& loads)
{
    // Captures loads by reference, so it has to outlive the owner's class; the tests declare it
    // before the owner.
    auto const load = [&loads](Any const&, int64_t index) -> Any {
        loads.asked.push_back(index);
        if (index < 0)
            return Error("unloadable");
        // The caller gets a handle to the same list that is kept, which makes the identity check
        // against kept.back() possible.
        return loads.kept.emplace_back(make_list_of({index}));
    };
    // One function serves both names, so load, which looks up loadObject, and loaded, which looks
    // up loadedObject, leave their traces in the same list.
    auto const type =
        class_builder("Loader").methods(method("loadObject", load), method("loadedObject", load)).define().unwrap();
    return I_Callable_Generic(type)();
}

Any placeholder(Any const& owner, int64_t index, bool weak)
{
    return adopt(new object_value_external(owner, index, weak));
}

} // namespace

TEST(ExternalObject, LoadsThroughItsOwnersClassStronglyOrAsAWeakReference)
{
    Loads loads;
    Any const owner = owner_of(loads);

    Any const strong = object_as<object_value_external>(placeholder(owner, 3, false)).load();
    ASSERT_TRUE(is_kind(strong, ObjectType::LIST));
    EXPECT_EQ(object_as<object_value_list>(strong).at(0), 3);

    for (bool const fromLoaded : {false, true}) {
        Any const external = placeholder(owner, 4, true);
        auto const& loader = object_as<object_value_external>(external);
        Any const reference = fromLoaded ? loader.loaded() : loader.load();
        ASSERT_TRUE(is_kind(reference, ObjectType::WEAK_REF));
        EXPECT_TRUE(same_object(object_as<object_value_weak_ref>(reference).resolve(), loads.kept.back()));
        // Drops the only strong handles to the list, so the reference must now resolve to nothing;
        // had it been strong, the list would have survived.
        loads.kept.clear();
        EXPECT_FALSE(object_of(object_as<object_value_weak_ref>(reference).resolve()));
    }

    // The loader's Error comes back as it is, never behind a weak reference, also when it is a computed value's.
    EXPECT_EQ(error_message(object_as<object_value_external>(placeholder(owner, -1, true)).load()), "unloadable");
    auto const later = [](Any const&, int64_t) { return lazy(Error("later")); };
    Any const lateOwner =
        I_Callable_Generic(class_builder("LateLoader").methods(method("loadObject", later)).define().unwrap())();
    // The placeholder is weak, yet the lazy value has to be seen as the Error it computes, or a
    // weak reference to it would come back.
    Any const late = object_as<object_value_external>(placeholder(lateOwner, 1, true)).load();
    EXPECT_FALSE(is_kind(late, ObjectType::WEAK_REF));
    EXPECT_EQ(error_message(late), "later");
    // 3 came from the strong load, 4 once from load and once from loaded, and -1 from the failing
    // one. Index 1 went to the other owner, which records nothing.
    EXPECT_EQ(loads.asked, (std::vector<int64_t>{3, 4, 4, -1}));
}

TEST(ExternalObject, AnOwnMethodOfTheOwnerLoadsStronglyAndAMissingOwnerOrMethodIsAnError)
{
    Loads loads;
    Any const owner = owner_of(loads);
    static constinit meta_method<Any> const $loadObject{"loadObject"};
    object_of(owner)->insert_method($loadObject,
                                    I_Callable_Generic([](Any const&, int64_t index) { return Integer(index + 100); }));
    // The instance's own method wins over its class's and gives 1 + 100. The number comes back as
    // it is although the placeholder asks for a weak reference.
    EXPECT_EQ(object_as<object_value_external>(placeholder(owner, 1, true)).load(), 101);
    EXPECT_TRUE(loads.asked.empty());

    Any const plain = make_list_of({});
    EXPECT_EQ(error_message(object_as<object_value_external>(placeholder(plain, 1, false)).load()),
              "List<Any>: Method not found: loadObject");

    // A class that decides its methods in its own way loads through what its hook answers, as an own method does.
    auto const hooked =
        class_builder("HookedLoader")
            .methods(method(
                         "__method__",
                         +[](Any const&, String const&) -> Option<I_Callable_Generic> {
                             // Answers for whatever name it is asked, so the class's loadObject,
                             // which would give 0, is passed over and the result is 1 + 200.
                             return I_Callable_Generic([](Any const&, int64_t index) { return Integer(index + 200); });
                         }),
                     method("loadObject", [](Any const&, int64_t) { return Integer(0); }))
            .define()
            .unwrap();
    Any const hookedOwner = I_Callable_Generic(hooked)();
    EXPECT_EQ(object_as<object_value_external>(placeholder(hookedOwner, 1, true)).load(), 201);

    Any dying = owner_of(loads);
    Any const orphan = placeholder(dying, 2, false);
    // The placeholder does not keep its owner alive, so the lookup afterwards runs on None, as the
    // message shows.
    dying = {};
    EXPECT_EQ(error_message(object_as<object_value_external>(orphan).loaded()), "None: Method not found: loadedObject");
    // Still empty: neither the own method nor the orphan reached the class's loader.
    EXPECT_TRUE(loads.asked.empty());
}
