#include "tests/zelk/support/testing.h"

#include "tests/zelk/capi/capi_testing.h"

#include "zelk/callables/closure.h"
#include "zelk/capi/zelk_c.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value.h"
#include "zelk/values/Integer.h"

#include <string>

namespace zelk {
namespace {

using test::adopted;
using test::taken_error;

int deletions = 0;
void* deletedAt = nullptr;

void count_deletion(void* storedPointer)
{
    ++deletions;
    deletedAt = *static_cast<void**>(storedPointer);
}

TEST(CInterfaceBoxes, GiveBackThePointerAndFreeItOnce)
{
    int target = 0;
    _zelk_object* const plain = Zelk_Boxed_New(&target, nullptr);
    EXPECT_TRUE(Zelk_Boxed_Check(plain));
    EXPECT_EQ(*static_cast<void**>(Zelk_Boxed_Value(plain)), &target);
    Zelk_DecRef(plain);

    deletions = 0;
    _zelk_object* const owned = Zelk_Boxed_New(&target, count_deletion);
    Zelk_IncRef(owned);
    Zelk_DecRef(owned);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(*static_cast<void**>(Zelk_Boxed_Value(owned)), &target);
    Zelk_DecRef(owned);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(deletedAt, &target);
}

TEST(CInterfaceBoxes, OrderByTheirPointerAndAreTheSameOnlyWithoutADeleter)
{
    int targets[2] = {};
    for (auto const deleter : {static_cast<void (*)(void*)>(nullptr), +[](void*) {}}) {
        Any const lower = adopted(Zelk_Boxed_New(&targets[0], deleter));
        Any const higher = adopted(Zelk_Boxed_New(&targets[1], deleter));
        Any const again = adopted(Zelk_Boxed_New(&targets[0], deleter));
        bool const owned = deleter != nullptr;
        EXPECT_EQ(internal::compare_objects_value(lower, higher), internal::ORDER_LESS) << owned;
        EXPECT_EQ(internal::compare_objects_value(higher, lower), internal::ORDER_GREATER) << owned;
        EXPECT_EQ(internal::compare_objects_value(lower, again), internal::ORDER_EQUAL) << owned;
        EXPECT_EQ(internal::compare_objects_value(lower, lower), internal::ORDER_EQUAL) << owned;
        EXPECT_EQ(is_same(lower, again), !owned) << owned;
        EXPECT_EQ(is_same(lower, lower), !owned) << owned;
        EXPECT_FALSE(is_same(lower, higher)) << owned;
    }
}

TEST(CInterfaceBoxes, RefuseWhatIsNoBox)
{
    Zelk_Error_Clear();
    _zelk_object* const number = Zelk_Integer_New(1);
    EXPECT_EQ(Zelk_Boxed_Value(number), nullptr);
    EXPECT_EQ(taken_error(), "Not a 'Boxed': 1.");
    EXPECT_EQ(Zelk_Lazy_Evaluate(number), nullptr);
    EXPECT_EQ(taken_error(), "Not a 'Lazy': 1.");
    EXPECT_EQ(Zelk_WeakRef_Resolve(number), nullptr);
    EXPECT_EQ(taken_error(), "Not a 'WeakRef': 1.");
    Zelk_DecRef(number);
}

TEST(CInterfaceLazy, EvaluatesOnlyWhenAskedFor)
{
    Zelk_Error_Clear();
    int runs = 0;
    auto const function = internal::unchecked_cast<I_Callable_Generic>(internal::make_closure([&runs] {
        ++runs;
        return Integer(5);
    }));
    Any const lazy = Computed_Generic::createInstance(Computed_Generic::Policy::LAZY, function);
    auto* const h = reinterpret_cast<_zelk_object*>(internal::object_of(lazy));
    EXPECT_TRUE(Zelk_Lazy_Check(h));
    EXPECT_FALSE(Zelk_Lazy_IsEvaluated(h));
    EXPECT_EQ(runs, 0);
    Any const result = adopted(Zelk_Lazy_Evaluate(h));
    EXPECT_EQ(Zelk_Integer_Value(reinterpret_cast<_zelk_object*>(internal::object_of(result))), 5);
    EXPECT_TRUE(Zelk_Lazy_IsEvaluated(h));
    EXPECT_EQ(runs, 1);

    auto const failing = internal::unchecked_cast<I_Callable_Generic>(
        internal::make_closure([]() -> Result<Integer> { return Error("failed"); }));
    Any const broken = Computed_Generic::createInstance(Computed_Generic::Policy::LAZY, failing);
    EXPECT_EQ(Zelk_Lazy_Evaluate(reinterpret_cast<_zelk_object*>(internal::object_of(broken))), nullptr);
    EXPECT_EQ(taken_error(), "failed");
}

TEST(CInterfaceWeakRefs, ResolveWhileTheTargetLives)
{
    Zelk_Error_Clear();
    _zelk_object* const target = Zelk_String_New_Utf8("target");
    _zelk_object* const reference = Zelk_WeakRef_New(target);
    _zelk_object* const again = Zelk_WeakRef_New(reference);
    EXPECT_TRUE(Zelk_WeakRef_Check(reference));
    _zelk_object* const resolved = Zelk_WeakRef_Resolve(again);
    EXPECT_EQ(resolved, target);
    Zelk_DecRef(resolved);
    Zelk_DecRef(target);
    EXPECT_EQ(Zelk_WeakRef_Resolve(reference), nullptr);
    EXPECT_EQ(Zelk_Error_Occurred(), nullptr);
    Zelk_DecRef(again);
    Zelk_DecRef(reference);

    _zelk_object* const nothing = Zelk_WeakRef_New(nullptr);
    EXPECT_EQ(Zelk_WeakRef_Resolve(nothing), nullptr);
    Zelk_DecRef(nothing);
}

} // namespace
} // namespace zelk
