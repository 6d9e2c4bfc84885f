#include "zelk/types/Generator.h"
#include "tests/zelk/support/testing.h"
#include "zelk/core/Error.h"
#include "zelk/core/StopIteration.h"
#include "zelk/modules/method_access.h"

#include <thread>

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

TEST(Generator, ReadsItsFunctionWhileAnotherThreadReplacesIt)
{
    auto const constant = [](int64_t number) {
        return internal::unchecked_cast<I_Callable_Generic>(
            internal::make_closure([number] { return Integer(number); }));
    };
    Generator_Generic const generator = internal::make_generator(Integer::getType(), constant(1));
    std::thread writer([&] {
        for (int round = 0; round < 2000; ++round)
            ASSERT_EQ(call_method(generator, "__init__", constant(round % 2 + 1)), None());
    });
    for (int round = 0; round < 2000; ++round) {
        Any const next = generator.next();
        ASSERT_TRUE(next == 1 || next == 2) << next;
    }
    writer.join();
}

} // namespace
} // namespace zelk::test
