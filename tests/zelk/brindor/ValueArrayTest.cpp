/*
 * Checks the array value of the database kernel as scripts and native code see it: creation with
 * an items type, reading and writing by position, growing, conversion from other values and
 * refusals. Script calls go through call, where success is expected, or call_method, whose result
 * may be an Error to inspect. An index is first resolved against the length, and what the wrapper
 * lets through can still be refused by the kernel, so the tests tell the two sources of messages
 * apart. Several tests check the length after a refusal, since a failed call must leave the array
 * as it was.
 */
#include "zelk/brindor/ValueArray.h"
#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Values/TypeCodes.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/brindor/VALUE_TYPE.h"
#include "zelk/brindor/ValueCompound.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/modules/display.h"

using namespace zelk;
using namespace zelk::test;
using testing::HasSubstr;

namespace {

// Calls the class object from the module, as a script would, so the script constructor and its
// argument conversion are tested too. The items type is given by the name of its constant.
Any new_array(char const* itemsType, int64_t length = 0)
{
    return I_Callable_Generic::cast(module_member("ValueArray")).unwrap()(constant("VALUE_TYPE", itemsType), length);
}

} // namespace

TEST(ValueArray, IsMadeOfNullItemsOfItsTypeAndConvertsWhatItStores)
{
    Any const array = new_array("LLong", 3);
    ASSERT_TRUE(brindor::ValueArray::cast(array).has_value()) << error_message(array);
    EXPECT_EQ(get(array, "__length__"), 3);
    EXPECT_EQ(get(array, "itemsType"), constant("VALUE_TYPE", "LLong"));
    EXPECT_EQ(get(array, "category"), constant("VALUE_CATEGORY", "Array"));
    for (int64_t index : {0, 1, 2, -1})
        EXPECT_TRUE(is_none(item(array, index))) << index;

    // Stored values are converted to the items type: the text "42" becomes 42, and 7.9 loses its
    // fraction and becomes 7. Index -1 is the last of the three items, position 2.
    call(array, "set", 0, "42");
    call(array, "set", -1, 7.9);
    EXPECT_EQ(item(array, 0), 42);
    EXPECT_EQ(item(array, 2), 7);
    EXPECT_EQ(text_of(call(array, "__display__")), "[42, none, 7]");
    // An array is its own script value; no List is made from it.
    EXPECT_TRUE(same_object(call(array, "toScriptValue"), array));

    Any const made = I_Callable_Generic::cast(module_member("ValueArray")).unwrap()();
    EXPECT_EQ(get(made, "itemsType"), constant("VALUE_TYPE", "Variant"));
    EXPECT_EQ(get(made, "__length__"), 0);
    EXPECT_EQ(text_of(call(made, "__display__")), "[]");
}

TEST(ValueArray, RefusesPositionsOutsideItsItemsWithTheKernelsOrItsOwnMessage)
{
    Any const array = new_array("String", 3);
    struct Case {
        char const* method;
        int64_t index;
        char const* message;
    };
    // A negative index has the length added first, and the message shows the sum: -5 + 3 = -2 and
    // -4 + 3 = -1. The two large ones would turn into -1 and 3 if cut to 32 bits, so their full
    // digits in the message show that they were not.
    for (auto const& [method, index, message] :
         {Case{"at", 3, "[ValueArray:at] Index out of range: 3."},
          {"at", -5, "[ValueArray:at] Index out of range: -2."},
          {"set", -4, "[ValueArray:set] Index out of range: -1."},
          {"set", 4294967295, "[ValueArray:set] Index out of range: 4294967295."},
          {"set", 4294967299, "[ValueArray:set] Index out of range: 4294967299."}}) {
        Any const result =
            std::string(method) == "at" ? call_method(array, method, index) : call_method(array, method, index, "ABC");
        EXPECT_EQ(error_message(result), message) << method << " " << index;
    }
    EXPECT_EQ(call(array, "atOr", 10, "fallback"), Any("fallback"));
    // Index -1 lies inside the array, so its null item is the answer and the fallback is not used.
    EXPECT_EQ(call(array, "atOr", -1, "fallback"), Any());

    // The kernel refuses a position past the end; its message arrives, not a stand-in.
    Any const empty = new_array("String");
    std::string const refused = error_message(call_method(empty, "set", 0, "ABC"));
    EXPECT_THAT(refused, HasSubstr("0x62510")) << "the code of a position outside an array";
    // Setting the length makes room, after which the same call that was just refused succeeds.
    ASSERT_TRUE(empty.setPropertyValue("__length__", 1).has_value());
    call(empty, "set", 0, "ABC");
    EXPECT_EQ(item(empty, 0), Any("ABC"));
    EXPECT_THAT(error_message(empty.setPropertyValue("__length__", 4294967295)), HasSubstr("Too big array size"));
}

TEST(ValueArray, RefusesToReadAPayloadThatItsByteLengthCut)
{
    Any const array = new_array("String");
    call(array, "extend", List<Any>{Any("abc"), Any("de")});
    // Cutting one byte from the stored form damages the last item, "de", so reading item 1 must
    // fail instead of running past the end.
    int64_t const whole = Integer::cast(get(array, "byteLength")).unwrap().value();
    ASSERT_GT(whole, 2);
    ASSERT_TRUE(array.setPropertyValue("byteLength", whole - 1).has_value());
    EXPECT_THAT(error_message(call_method(array, "at", 1)), HasSubstr("0x62511")) << "the code of a malformed array";
    // Elsewhere the kernel's exception is the cause of the call's Error, as for any kernel failure.
    auto const displayed = call_method(array, "__display__");
    ASSERT_TRUE(displayed.is_error());
    ASSERT_TRUE(displayed.error().cause());
    // The cause is a stored exception, and rethrowing it is the way to learn its type. Its code
    // 402705 is 0x62511, the same one that the message of at carries above.
    try {
        std::rethrow_exception(displayed.error().cause());
    } catch (xeb::xValueError const& malformed) {
        EXPECT_EQ(malformed.get_ErrorCode(), 402705u);
    } catch (...) {
        ADD_FAILURE() << "another cause than the kernel's value error";
    }
}

TEST(ValueArray, AppendsAndExtendsWithWhatHasAKernelForm)
{
    Any const array = new_array("LLong");
    call(array, "append", 1);
    EXPECT_EQ(error_message(call_method(array, "append", HashSet<Integer>{})),
              "Invalid argument: <HashSet<Integer> {}>.");
    // The refused append added no empty slot.
    EXPECT_EQ(get(array, "__length__"), 1);

    // The item without a kernel form is skipped; the array still grows by all three.
    call(array, "extend", List<Any>{Any(2), HashSet<Integer>{}, Any(3)});
    // The slot of the skipped item ends up as a null at the end, not between 2 and 3: one item
    // plus three gives length 4.
    EXPECT_EQ(text_of(call(array, "__display__")), "[1, 2, 3, none]");
    EXPECT_THAT(error_message(call_method(array, "extend", 5)), HasSubstr("I_Iterable"));
    // An Error among the items fails the whole call with its own message. The length stays 4, so
    // the 1 that precedes it was not kept either.
    EXPECT_EQ(error_message(call_method(array, "extend", List<Any>{Any(1), Error("broken")})), "broken");
    EXPECT_EQ(get(array, "__length__"), 4);

    call(array, "clear");
    EXPECT_EQ(get(array, "__length__"), 0);
}

TEST(ValueArray, HasNoneOfTheScalarOrRemovingMembers)
{
    Any const array = new_array("LLong", 1);
    for (char const* method : {"asBoolean", "asBytes", "asDouble", "asLLong", "asString", "setBoolean", "setBytes",
                               "setDouble", "setLLong", "setString", "appendAt", "pop", "removeAt", "removeOne"})
        EXPECT_TRUE(call_method(array, method).is_error()) << method;
    // The array holds one null item but is not null itself.
    EXPECT_EQ(get(array, "isNull"), false);
    EXPECT_TRUE(brindor::ValueArray::cast(call(array, "clone")).has_value());
    EXPECT_THROW(brindor::ValueArray::cast(array).unwrap().takeLast(), Error);
}

TEST(ValueArray, RefusesAnItemsTypeForWhichTheKernelMakesNoValue)
{
    // Sound and Movie have no constant of their own; 77 is no type code at all.
    using Code = brindor::VALUE_TYPE::Value;
    // The casts are needed because these codes have no VALUE_TYPE constant to name them by.
    for (auto type : {brindor::VALUE_TYPE::LDouble, brindor::VALUE_TYPE::Decimal, brindor::VALUE_TYPE::TimeStamp,
                      brindor::VALUE_TYPE::Array, brindor::VALUE_TYPE::Enum8, static_cast<Code>(xeb::TypeCode::kSound),
                      static_cast<Code>(xeb::TypeCode::kMovie), static_cast<Code>(77)}) {
        try {
            brindor::ValueArray const made{brindor::VALUE_TYPE(type)};
            ADD_FAILURE() << static_cast<int>(type) << " made " << made;
        } catch (xeb::xFeatureError const& refused) {
            EXPECT_EQ(refused.get_ErrorCode(), 40960u) << static_cast<int>(type);
        }
    }
    // Through the script constructor the same refusal arrives as an Error result, not as a C++
    // exception.
    EXPECT_TRUE(call_method(module_member("ValueArray"), "__init__", constant("VALUE_TYPE", "Decimal")).is_error());
}

TEST(ValueArray, IsFoundInBoxesAndMadeFromSequences)
{
    xeb::smart_ptr<xeb::I_Value> const kernel(xeb::CreateValueArray(true));
    auto const shared = brindor::Value(kernel);
    ASSERT_TRUE(brindor::ValueArray::cast(shared).has_value());
    Any const boxed = Boxed<xeb::smart_ptr<xeb::I_Value>>(kernel);
    auto const fromBox = brindor::ValueArray::tryFrom(boxed);
    ASSERT_TRUE(fromBox.has_value());
    // A box is unpacked without copying: the new array works on the very kernel value in the box.
    // A Value that already holds an array comes back as the same object.
    EXPECT_EQ(fromBox.unwrap().getValuePtr(), kernel);
    EXPECT_TRUE(same_object(brindor::ValueArray::tryFrom(shared).unwrap(), shared));

    auto const nested = brindor::ValueArray::tryFrom(List<Any>{List<Any>{Any(1), Any(2)}, Any(3)});
    ASSERT_TRUE(nested.has_value());
    // A list made into an array gets Variant items, so that a nested array and a number can stand
    // side by side.
    EXPECT_EQ(nested.unwrap().itemsType(), brindor::VALUE_TYPE::Variant);
    EXPECT_EQ(text_of(call(nested.unwrap(), "__display__")), "[<ValueArray [1, 2]>, 3]");
    EXPECT_TRUE(brindor::ValueArray::cast(nested.unwrap().at(0).unwrap()).has_value());

    for (Any const& refused : {Any(5), Any(brindor::Value(int64_t{5})), Any(HashSet<Integer>{})})
        EXPECT_FALSE(brindor::ValueArray::tryFrom(refused).has_value()) << refused;

    List<Any> const itself;
    // The list contains itself, so a conversion that simply followed the items would never end.
    // The second check hides the cycle one level deeper.
    itself.append(itself);
    EXPECT_FALSE(brindor::ValueArray::tryFrom(itself).has_value());
    EXPECT_FALSE(brindor::Value::tryFrom(List<Any>{itself}).has_value());
    // Takes the list out of itself again, as it would otherwise go on holding a reference to
    // itself.
    itself.clear();
}
