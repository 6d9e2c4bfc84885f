#include "zelk/types/Generator.h"
#include "tests/zelk/support/testing.h"
#include "zelk/core/Error.h"
#include "zelk/core/StopIteration.h"

namespace zelk::test {
namespace {

TEST(Generator, StopsCallingItsFunctionAfterTheFirstError)
{
    int calls = 0;
    auto const next = internal::unchecked_cast<I_Callable_Generic>(internal::make_closure([&calls]() -> Any {
        ++calls;
        return calls < 3 ? Any(Integer(calls)) : Any(Error("dry"));
    }));
    Generator_Generic const generator = internal::make_generator(Integer::getType(), next);
    EXPECT_EQ(generator.next(), 1);
    EXPECT_EQ(generator.next(), 2);
    EXPECT_EQ(error_message(generator.next()), "dry");
    EXPECT_TRUE(StopIteration::cast(generator.next()));
    EXPECT_TRUE(StopIteration::cast(generator.next()));
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace zelk::test
