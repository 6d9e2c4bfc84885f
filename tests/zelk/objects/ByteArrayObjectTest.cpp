#include "tests/zelk/support/testing.h"
#include "zelk/objects/object_value_byte_array.h"

using namespace zelk;
using namespace zelk::internal;

namespace {

TEST(ByteArrayObject, ComparesUnsignedBytesThenAnswersTheDifferenceOfTheLengths)
{
    struct Case {
        std::string_view a;
        std::string_view b;
        int64_t order;
    };
    for (auto const& [a, b, order] : {Case{"ab", "abcd", -2},
                                      {"abcd", "a", 3},
                                      {"", "", 0},
                                      {"ab", "ad", -2},
                                      {"\x80", "\x7f", 1},
                                      {"a\xff", "a\x01zz", 0xfe}}) {
        Any const first = adopt(object_value_byte_array::create(a));
        Any const second = adopt(object_value_byte_array::create(b));
        EXPECT_EQ(object_value_byte_array::compare(object_as<object_value_byte_array>(first),
                                                   object_as<object_value_byte_array>(second)),
                  order)
            << a << " against " << b;
    }
}

} // namespace
