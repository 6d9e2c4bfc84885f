/*
 * Exercises the value classes mostly by identity: `same_object` asks whether two handles lead to
 * one object, which is stricter than equality, as two separately made Integers of 256 fail it. The
 * tests cover casts that walk prototype chains, default values shared between fields and
 * constructors, small values that are kept as shared objects, classes derived from a value class,
 * and operations that hand back their operand. Each test builds its own values, so none depends on
 * another having run. Tables of cases stream a name or value into the expectation, so that a
 * failure tells which row broke.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/RawPointer.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/DateTime.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/Duration.h"

using namespace zelk;
using namespace zelk::literals;
using namespace zelk::test;

namespace {

/// Whether the cast of each value class finds a value in `value`.
std::vector<bool> found_by_each_cast(Any const& value)
{
    // One entry for each class, eleven in all. The cycle test compares this with a vector of
    // eleven `false`, so a class added here needs that count raised too.
    return {Boolean::cast(value).has_value(),        Integer::cast(value).has_value(),
            Float::cast(value).has_value(),          Decimal::cast(value).has_value(),
            ByteArray::cast(value).has_value(),      Date::cast(value).has_value(),
            DateTime::cast(value).has_value(),       Time::cast(value).has_value(),
            Duration::cast(value).has_value(),       HashMap_Generic::cast(value).has_value(),
            HashSet_Generic::cast(value).has_value()};
}

// Each call defines a class anew and then calls it without arguments, so two results share neither
// object nor class definition.
Any plain_instance()
{
    return class_builder("Plain").define().unwrap()();
}

TEST(ValueClasses, CastsFollowPrototypesButGiveNoneAroundACycle)
{
    Any const a = plain_instance();
    Any const b = plain_instance();
    // The chain now runs a, b, a and so on without an end. A cast that followed it without
    // noticing the repetition would hang here instead of answering none.
    internal::object_of(a)->set_prototype(b);
    internal::object_of(b)->set_prototype(a);
    EXPECT_EQ(found_by_each_cast(a), std::vector<bool>(11, false));

    Any const integer = plain_instance();
    // The counterpart of the cycle: the instance is no Integer itself, but its prototype is, so
    // the cast finds 5 one step along the chain.
    internal::object_of(integer)->set_prototype(Integer(5));
    EXPECT_EQ(Integer::cast(integer).unwrap().value(), 5);
    // Opens the cycle before the handles go out of scope: b still leads to a, but a leads nowhere.
    internal::object_of(a)->set_prototype({});
}

TEST(ValueClasses, FieldsStartWithTheSharedDefaultAndCallsWithoutArgumentsGiveIt)
{
    // The fields are given a type but no value, so what is read from them below is the default of
    // that type.
    Any const instance = class_builder("Defaults")
                             .fields(field("_boolean", Boolean::getType), field("_integer", Integer::getType),
                                     field("_float", Float::getType), field("_decimal", Decimal::getType),
                                     field("_bytes", ByteArray::getType), field("_date", Date::getType),
                                     field("_dateTime", DateTime::getType), field("_time", Time::getType),
                                     field("_duration", Duration::getType))
                             .define()
                             .unwrap()();
    struct Case {
        char const* field;
        Any shared;
    };
    // Only the first element names `Case`, and it has to: a bare braced element gives the compiler
    // no type from which to deduce the list.
    for (auto const& [name, shared] : {
             Case{"_boolean", Boolean(false)},
             {"_integer", Integer(0)},
             {"_float", Float()},
             {"_decimal", Decimal()},
             {"_bytes", ByteArray()},
             {"_date", Date()},
             {"_dateTime", DateTime()},
             {"_time", Time()},
             {"_duration", Duration()},
         })
        EXPECT_TRUE(same_object(instance.fieldValue(meta_field_untyped(name)).unwrap(), shared)) << name;

    // Compares with what the fields gave, so together with the loop above, field, C++ default and
    // call without arguments must all be one object.
    std::pair<Class_Generic, char const*> const factories[] = {{Boolean::getClass(), "_boolean"},
                                                               {Integer::getClass(), "_integer"},
                                                               {Float::getClass(), "_float"},
                                                               {ByteArray::getClass(), "_bytes"}};
    for (auto const& [type, name] : factories)
        EXPECT_TRUE(same_object(type(), instance.fieldValue(meta_field_untyped(name)).unwrap())) << name;
}

} // namespace

namespace {

TEST(ValueClasses, SmallIntegersZeroAndTheEmptyArrayAreSharedObjects)
{
    // Both ends of the shared range and zero; the next loop takes the first value beyond each end,
    // -129 and 256.
    for (int64_t value : {-128, 0, 255})
        EXPECT_TRUE(same_object(Integer(value), Integer(value))) << value;
    for (int64_t value : {-129, 256})
        EXPECT_FALSE(same_object(Integer(value), Integer(value))) << value;
    // Negative zero equals zero but differs in its sign bit, so this pins that the sign is dropped
    // in favour of the one shared zero.
    EXPECT_TRUE(same_object(Float(-0.0), Float()) && same_object(Any(0.0), Float()));
    EXPECT_TRUE(same_object("x"_bytea.sliced(1), ByteArray()) && same_object("x"_bytea.repeated(0), ByteArray()));
}

TEST(ValueClasses, ADerivedClassWithConstructorsOfItsOwnIsMadeByThemAndAnotherByItsParent)
{
    Class_Generic const pointers = RawPointer::getClass();
    // 4096 serves only as a number to compare; nothing reads memory there.
    RawPointer const address(reinterpret_cast<void*>(4096));
    EXPECT_TRUE(RawPointer::cast(pointers()).unwrap().toVoidPtr() == nullptr);
    Any const made = pointers(4096);
    // An assertion that ends the test, since the unwrap that follows relies on the cast having
    // succeeded.
    ASSERT_TRUE(RawPointer::cast(made)) << made;
    EXPECT_EQ(RawPointer::cast(made).unwrap().toVoidPtr(), address.toVoidPtr());
    // A pointer compares equal to the integer of its address, yet the type check below still tells
    // the two apart.
    EXPECT_EQ(compare_objects(made, 4096), Ordering::EQUAL);
    EXPECT_TRUE(same_object(pointers(address), address));
    // A failed construction comes back as an Error value from the call itself, so callers have to
    // look at the result.
    EXPECT_TRUE(Error::cast(pointers("no address")));
    EXPECT_TRUE(Type(pointers).matches(made));
    EXPECT_FALSE(Type(pointers).matches(4096));

    // A class that a script derives from Integer: with an "__init__" of its own, then without one.
    Class_Generic const sevens =
        class_builder("Sevens")
            .extends<Integer>()
            .override_methods<Integer>(method(
                                           "__init__", [](Any const&) { return Integer(7); }, "source")
                                           .independent())
            .define()
            .unwrap();
    // The argument 1 is ignored: whatever `__init__` returns becomes the result of the call.
    EXPECT_EQ(sevens(1), Any(7));
    Class_Generic const plain = class_builder("PlainIntegers").extends<Integer>().define().unwrap();
    // Without an `__init__` of its own, the class yields what Integer would make, here the shared
    // 5 itself.
    EXPECT_TRUE(same_object(plain(5), Integer(5)));
    EXPECT_TRUE(same_object(plain(), Integer(0)));
}

} // namespace

namespace {

TEST(ValueClasses, WhatNeedsNoCopyAnswersTheVeryObjectItWasGiven)
{
    struct Case {
        char const* what;
        Any answer;
        Any given;
    };
    Date const day(2000, 1, 2);
    Time const moment(1, 2, 3);
    DateTime const instant(day, moment);
    Duration const span(5);
    Decimal const decimal(12);
    ByteArray const bytes = "abc"_bytea.deepClone();
    Float const real(1.5);
    // Lies outside the shared range of -128 to 255, so an equal Integer made afresh would be
    // another object and the identity checks would notice it.
    Integer const large(1000);
    // Three characters long, which the padding cases rely on: widths of 3 and 1 leave nothing to
    // add, as does 2 for the three bytes above.
    String const text = String::fromUtf16(u"abc");
    for (auto const& [what, answer, given] : {
             Case{"a Date's clone", call_method(day, "clone").unwrap(), day},
             {"a Date's deep clone", call_method(day, "deepClone").unwrap(), day},
             {"a DateTime's clone", call_method(instant, "clone").unwrap(), instant},
             {"a DateTime's deep clone", call_method(instant, "deepClone").unwrap(), instant},
             {"a Time's clone", call_method(moment, "clone").unwrap(), moment},
             {"a Duration's deep clone", call_method(span, "deepClone").unwrap(), span},
             {"a Decimal's clone", call_method(decimal, "clone").unwrap(), decimal},
             {"a Decimal's deep clone", call_method(decimal, "deepClone").unwrap(), decimal},
             {"an owning byte array's clone", call_method(bytes, "clone").unwrap(), bytes},
             {"a text's toString", call_method(text, "toString").unwrap(), text},
             {"a text's deep clone", call_method(text, "deepClone").unwrap(), text},
             {"the cast of a Date", Date::cast(day).unwrap(), day},
             {"the cast of a Decimal", Decimal::cast(decimal).unwrap(), decimal},
             {"the cast of a text", String::cast(text).unwrap(), text},
             {"the Float made from a Float", Float::getClass()(real), real},
             {"the Integer made from an Integer", Integer::getClass()(large), large},
             {"an Integer divided by true", call_method(large, "__div__", true).unwrap(), large},
             {"a Float divided by true", call_method(real, "__div__", true).unwrap(), real},
             {"a Float divided by a computed true", call_method(real, "__div__", lazy(Any(true))).unwrap(), real},
             {"a Float plus none", call_method(real, "__add__", None()).unwrap(), real},
             {"a Float minus none", call_method(real, "__sub__", None()).unwrap(), real},
             {"the byte array made from a byte array", ByteArray::getClass()(bytes), bytes},
             {"the Boolean made from a Boolean", Boolean::from(Boolean(true)), Boolean(true)},
             {"a text padded to its own length", text.paddedLeft(3), text},
             {"a text padded on the right to less", text.paddedRight(1), text},
             {"a byte array padded to less", bytes.paddedRight(2), bytes},
         })
        EXPECT_TRUE(same_object(answer, given)) << what << ": " << answer;
}

} // namespace
