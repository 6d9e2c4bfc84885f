/*
 * Compares a set that is wholly full or wholly empty with an ordinary bit set built from its bits:
 * items, iterator moves, membership and range counts must agree. A second test makes sure that
 * attempts to change such a set raise an internal error naming the method.
 */
#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Sets/BitSet_01.h"
#include "tests/XEB/Sets/Items.h"

#include <gtest/gtest.h>

#include <functional>

using namespace test;
using namespace xeb;

namespace {

TEST(ConstantSet, AnswersAsTheBitSetItStandsFor)
{
    for (auto [kind, maxValue] :
         {std::pair{BitSet_01::kAllItems, 10u}, {BitSet_01::kNoItems, 10u}, {BitSet_01::kAllItems, 0u}}) {
        auto const constant = make_smart<BitSet_01>(kind, maxValue);
        auto const bits = make_smart<BitSet>(constant->ToBits());
        EXPECT_EQ(items_of(constant), items_of(bits));
        EXPECT_EQ(items_of(make_smart<ArraySet>(constant)), items_of(bits));
        EXPECT_EQ(constant->MakeNewIterator()->LastItem(), bits->MakeNewIterator()->LastItem());
        // From 0 to 11 the loop steps past both ends of 1..10, and past everything for the maximum
        // of 0.
        for (uint32_t n = 0; n <= 11; ++n) {
            EXPECT_EQ(constant->Include(n), bits->Include(n));
            // Unlike a bit set's, its call operator tells whether it holds every item.
            EXPECT_EQ((*constant)(n), kind == BitSet_01::kAllItems ? 1u : 0u) << n;
            EXPECT_EQ(constant->CountInRange(n, 100), bits->CountInRange(n, 100));
            EXPECT_EQ(constant->MakeNewIterator()->GoTo(n), bits->MakeNewIterator()->GoTo(n));
        }
    }
}

TEST(ConstantSet, RefusesEveryChange)
{
    // The lambdas hold this pointer by reference, so it must outlive the table of cases.
    auto const set = make_smart<BitSet_01>(BitSet_01::kAllItems, 10);
    struct Case {
        std::function<void()> change;
        char const* place;
    };
    // The whole text is compared, number included, so these strings must follow any change in what
    // the set reports. Clear and UnionInPlace share one place, and the null argument must not
    // matter, since the refusal comes first.
    for (auto const& [change, place] : {Case{[&] { set->Append(1); }, "Append LINE: 112"},
                                        {[&] { set->Remove(1); }, "Remove LINE: 120"},
                                        {[&] { set->Clear(); }, "DoNotCallThisMethod LINE: 428"},
                                        {[&] { set->UnionInPlace(nullptr); }, "DoNotCallThisMethod LINE: 428"}}) {
        try {
            change();
            // Reached when the change returns normally, which would otherwise pass unnoticed.
            ADD_FAILURE() << place;
        } catch (xInternalError const& error) {
            EXPECT_EQ(error.get_ErrorCode(), 627988u);
            EXPECT_EQ(error.get_Param(1).bytes(),
                      std::string("FILE: XEB/publ/Sets/XEB_BitSet_01 FUNCTION: xeb::BitSet_01::") + place);
        }
    }
}

} // namespace
