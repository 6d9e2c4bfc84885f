/*
 * Checks when two values count as the same, when the quick comparison calls them equal, and which
 * hash they get. Each test is a table of cases run through one loop, with the full functions
 * looking through lazy values and the raw ones taking them as they are. The rules hang together:
 * values that are the same, such as 0.0 and -0.0, also hash alike.
 */
#include "zelk/modules/identity.h"
#include "tests/zelk/support/testing.h"
#include "zelk/capi/pointer_with_deleter.h"
#include "zelk/collections/List.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/None.h"
#include "zelk/types/Undefined.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Float.h"

#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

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
    // Numbers go by type and value, so 1 and 1.0 differ. Tuples and lists go by object, so equal
    // contents in two of them are not enough. The lazy list is the one case where the two
    // functions disagree, since only the full one reaches the list behind it.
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
    // NaN is not the same even as itself, though both arguments are one variable.
    Float const notANumber(nan);
    EXPECT_FALSE(is_same(notANumber, notANumber));
    EXPECT_EQ(object_id(lazyList), object_id(list));
    EXPECT_EQ(object_id(Any()), 0);
}

TEST(Identity, BoxesOfOneNativeTypeAreTheSameWhenTheyHoldTheSamePointerOrAnEqualValue)
{
    int first = 0, second = 0;
    auto const shared = std::make_shared<int>(1);
    auto const thrown = std::make_exception_ptr(std::runtime_error("thrown"));
    Any const pointerBox = Boxed<int*>(&first);
    Any const exceptionBox = Boxed<std::exception_ptr>(thrown);
    Any const ownedBox = internal::object_value_boxed<internal::pointer_with_deleter>::create(&first, nullptr);
    struct Case {
        Any a, b;
        bool same;
    };
    // The native type must match exactly, const included: `int const*` and `void*` boxes differ
    // from an `int*` box with the same address. Shared pointers go by address, so two that each
    // point at a 1 differ, while two null ones are the same. Boxes of an exception_ptr or of a
    // pointer with a deleter are not the same even as themselves, so sameness cannot be used to
    // find such a box again.
    for (auto const& [a, b, same] : {
             Case{Boxed<std::shared_ptr<int>>(shared), Boxed<std::shared_ptr<int>>(shared), true},
             {Boxed<std::shared_ptr<int>>(shared), Boxed<std::shared_ptr<int>>(std::make_shared<int>(1)), false},
             {Boxed<std::shared_ptr<int>>(nullptr), Boxed<std::shared_ptr<int>>(nullptr), true},
             {pointerBox, pointerBox, true},
             {pointerBox, Boxed<int*>(&first), true},
             {pointerBox, Boxed<int*>(&second), false},
             {pointerBox, Boxed<int const*>(&first), false},
             {pointerBox, Boxed<void*>(&first), false},
             {Boxed<int64_t>(5), Boxed<int64_t>(5), true},
             {Boxed<int64_t>(5), Boxed<int64_t>(6), false},
             {Boxed<int64_t>(5), Boxed<int64_t const>(5), false},
             {Boxed<int64_t>(5), 5, false},
             {Boxed<double>(std::numeric_limits<double>::quiet_NaN()),
              Boxed<double>(std::numeric_limits<double>::quiet_NaN()), false},
             {exceptionBox, exceptionBox, false},
             {exceptionBox, Boxed<std::exception_ptr>(thrown), false},
             {ownedBox, ownedBox, false},
         }) {
        EXPECT_EQ(is_same(a, b), same) << a << " " << b;
        EXPECT_EQ(raw_is_same(a, b), same) << a << " " << b;
    }
    // Comparing boxes does not make the raw form look through a lazy value.
    Any const lazyBox = test::lazy(Boxed<int*>(&first));
    EXPECT_TRUE(is_same(lazyBox, pointerBox));
    EXPECT_FALSE(raw_is_same(lazyBox, pointerBox));
}

TEST(Identity, FastEqualityLooksAtShortTextsNumbersAndWhatReferencesPointAt)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // Texts of 4096 characters are still compared, while those of 5000 are not and count as
    // unequal although they match. A false answer therefore does not prove that two values differ.
    std::string const longest(4096, 'x'), tooLong(5000, 'x');
    Any const owner = List<Any>{1};
    // Makes a new object on each call, so a true answer for two placeholders comes from their
    // contents.
    auto const placeholder = [&](Any const& target, int64_t index, bool weak) {
        return internal::adopt(new internal::object_value_external(target, index, weak));
    };
    struct Case {
        Any a, b;
        bool equal;
    };
    // Placeholders are equal when owner, index and weakness all agree. The last case has an owner
    // with equal contents, but it is another list, so the answer is false.
    for (auto const& [a, b, equal] : {
             Case{String(longest.c_str()), String(longest.c_str()), true},
             {String(tooLong.c_str()), String(tooLong.c_str()), false},
             {0.0, -0.0, true},
             {Float(nan), Float(nan), false},
             {List<Any>{1}, List<Any>{1}, false},
             {placeholder(owner, 1, false), placeholder(owner, 1, false), true},
             {placeholder(owner, 1, false), placeholder(owner, 2, false), false},
             {placeholder(owner, 1, false), placeholder(owner, 1, true), false},
             {placeholder(owner, 1, false), placeholder(List<Any>{1}, 1, false), false},
         })
        EXPECT_EQ(internal::fast_equal(a, b), equal) << a << " " << b;
}

TEST(Identity, HashesAsFnv1aOverTheValueOrByKind)
{
    // The expected values come from a few lines of Python over the published FNV-1a.
    struct Case {
        Any value;
        uint64_t hash;
    };
    // Texts hash alike whether made from UTF-8 or UTF-16, so a lookup does not depend on how a
    // text is stored. With nothing to mix in, FNV-1a leaves its starting value, and the empty
    // ByteArray and the empty String show that the two start differently. None, Undefined, tuples
    // and boxes get a small number for their kind: boxes of 7 and of a vector both give 12, so
    // such values collide and need a comparison.
    for (auto const& [value, hash] : {
             Case{true, 0xaf63bc4c8601b62c},
             {false, 0xaf63bd4c8601b7df},
             {1, 0x89cd31291d2aefa4},
             {-2, 0xfc1a35225397861c},
             {1.5, 0xaa95e93229a27c80},
             {0.0, 0xa8c7f832281a39c5},
             {-0.0, 0xa8c7f832281a39c5},
             {ByteArray(std::string_view("abc")), 0xe71fa2190541574b},
             {ByteArray(), 0xcbf29ce484222325},
             {String("abc"), 0x5f171ed71a47e90b},
             {String::fromUtf16(u"abc"), 0x5f171ed71a47e90b},
             {String("h\xc3\xa9llo\xe2\x82\xac"), 0x58e0f504dd3a10b},
             {String::fromUtf16(u"h\u00e9llo\u20ac"), 0x58e0f504dd3a10b},
             {String(), 0x811c9dc5},
             {Any(), 16},
             {None(), 16},
             {Undefined(), 17},
             {internal::make_tuple_of({1, 2}), 11},
             {Boxed<int64_t>(7), 12},
             {Boxed<std::vector<int64_t>>(std::vector<int64_t>{7}), 12},
         })
        EXPECT_EQ(internal::hash_of_value(value), hash) << value;
    // Matches is_same, which tells 1 from 1.0.
    EXPECT_NE(internal::hash_of_value(1), internal::hash_of_value(1.0));
}
