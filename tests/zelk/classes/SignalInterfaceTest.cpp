/*
 * Checks that emitting a signal hands the class's own "call" member the arguments after the
 * receiver, in order and in a single call. A signal class built at run time stores each pack it
 * gets in a vector, and the test compares that vector with what it sent. The class's lambda and
 * the test share the vector, so it is emptied before each emit. The emit method is fetched once
 * from an instance and then called with value lists of growing length.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_Signal.h"
#include "zelk/collections/List.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/call.h"

#include <vector>

namespace zelk {
namespace {

using test::error_message;
using test::same_object;

/// A signal class made at run time, whose "call" keeps every pack that reaches it. Like the call member of any
/// callable class, it takes the pack as one argument.
struct RecordingSignal {
    // The "call" lambda captures this, so the struct must stay at one address for as long as its
    // class can be called. The class made for one object would go on writing to that object's
    // packs even if the struct were copied.
    std::vector<List<Any>> packs;
    Class_Generic type =
        class_builder("RecordingSignal")
            .extends<I_Signal>()
            .override_methods<I_Callable_Generic>(method(
                "call",
                [this](Any const&, I_Sequence<Any> const& args) {
                    List<Any> items;
                    int64_t const length = args.length().unwrap().value();
                    for (int64_t i = 0; i < length; ++i)
                        items.append(args.at(i).unwrap());
                    packs.push_back(items);
                },
                "self, args"))
            .override_methods<I_Signal>(method(
                                            "connect", [](Any const&, Any const&) {}, "self, slot"),
                                        method(
                                            "disconnect", [](Any const&, Any const&) { return true; }, "self, slot"),
                                        method(
                                            "disconnectAll", [](Any const&) {}, "self"))
            .override_properties<I_Callable_Generic>(
                property("hasVariadicParameters").value(true), property("parameterCount").value(-1),
                property("requiredParameterCount").value(0), property("resultType").value(None::getType()),
                property("signature").value(Signature::fromString("(args...)").unwrap()))
            .define()
            .unwrap();
};

TEST(SignalInterface, EmitHandsTheCallMemberExactlyTheArgumentsAfterTheReceiver)
{
    RecordingSignal recording;
    Any const signal = recording.type();
    ASSERT_TRUE(I_Signal::cast(signal));
    auto const emit = method_of(signal, I_Signal::$emit);
    ASSERT_TRUE(emit);

    for (int count = 0; count <= 11; ++count) {
        SCOPED_TRACE(count);
        // The receiver takes index 0, so item i of the pack is values[i + 1]. For a count of 3 the
        // values are the signal, 0, "1" and 20, and the pack must be 0, "1", 20.
        std::vector<Any> values{signal};
        for (int i = 0; i < count; ++i)
            values.push_back(i % 2 ? Any(String(std::to_string(i))) : Any(Integer(i * 10)));
        recording.packs.clear();
        Any const answer = internal::call_with_values(emit.unwrap(), values);
        EXPECT_TRUE(is_none(answer)) << answer;
        // A size of exactly one shows that "call" ran once for this emit. It has to be an ASSERT,
        // because front() on an empty vector is undefined.
        ASSERT_EQ(recording.packs.size(), 1u);
        List<Any> const& pack = recording.packs.front();
        ASSERT_EQ(pack.length(), count) << pack;
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(pack.at(i).unwrap(), values[i + 1]) << i;
    }

    // Without even a receiver there is nothing to emit.
    recording.packs.clear();
    EXPECT_THAT(error_message(internal::call_with_values(emit.unwrap(), {})), testing::HasSubstr("with 0 arguments"));
    EXPECT_TRUE(recording.packs.empty());
}

} // namespace
} // namespace zelk
