#include "zelk/modules/identity.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/List.h"
#include "zelk/internal/object_value_tuple.h"
#include "zelk/types/None.h"

#include <limits>

using namespace zelk;

TEST(Identity, TellsValuesApartAsTheyAreOrThroughWhatTheyStandFor)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    Any const list = List<Any>{1};
    Any const lazyList = test::lazy(list);
    struct Case {
        Any a, b;
        bool same, rawSame;
    };
    for (auto const& [a, b, same, rawSame] : {
             Case{5, 5, true, true},
             {1, 1.0, false, false},
             {Any(), None(), true, true},
             {0.0, -0.0, true, true},
             {internal::make_tuple_of({1}), internal::make_tuple_of({1}), false, false},
             {lazyList, list, true, false},
             {list, List<Any>{1}, false, false},
         }) {
        EXPECT_EQ(is_same(a, b), same) << a << " " << b;
        EXPECT_EQ(raw_is_same(a, b), rawSame) << a << " " << b;
    }
    Float const notANumber(nan);
    EXPECT_FALSE(is_same(notANumber, notANumber));
    EXPECT_EQ(object_id(lazyList), object_id(list));
    EXPECT_EQ(object_id(Any()), 0);
}
