/*
 * Checks the fixed-width integer kinds and the integer types built from two bounds: their names,
 * the values they accept, the object behind a handle and the callables behind a class. Most tests
 * walk a table of cases and stream the row's name or value into each check, so a failure tells
 * which row broke. The ranged types are made through internal factory functions and examined
 * through the internal object layer, where conversions, validators and type factories are stored.
 * Signedness runs through all of it, since a 64-bit value keeps its bits and a flag that says how
 * its native type read them.
 */
#include "zelk/values/IntegerKinds.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/HashMap.h"
#include "zelk/modules/display.h"
#include "zelk/objects/call.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/types/Type.h"
#include "zelk/values/RangedInteger.h"
#include "zelk/values/String.h"

#include <cstdint>
#include <string>

using namespace zelk;
using namespace zelk::test;

namespace {

struct KindCase {
    Type const& type;
    char const* name;
    char const* doc;
    char const* nativeName;
    Any lowest;
    Any highest;
    // `below` and `above` have to be refused by the type. They are the nearest integers outside
    // the range where 64 bits can hold such integers; the 64-bit kinds use 1.5 and the text "1"
    // instead, which are not integers at all.
    Any below;
    Any above;
};

TEST(IntegerKinds, TypesAreNamedDocumentedAndMatchTheirRange)
{
    // The unsigned 64-bit kind reads -1 as its highest value, so nothing lies beyond it.
    for (auto const& kind : {
             // The arithmetic must not overflow before the value reaches the row. INT16_MIN - 1
             // and UINT16_MAX + 1 are computed as int, so they are exact; the 32-bit rows widen to
             // 64 bits first, because INT32_MAX + 1 would overflow and UINT32_MAX + 1 would wrap
             // to 0.
             KindCase{Int8::getType(), "Int8", "Signed 8-bit integer type.", "int8_t", -128, 127, -129, 128},
             KindCase{Int16::getType(), "Int16", "Signed 16-bit integer type.", "int16_t", INT16_MIN, INT16_MAX,
                      INT16_MIN - 1, INT16_MAX + 1},
             KindCase{Int32::getType(), "Int32", "Signed 32-bit integer type.", "int32_t", INT32_MIN, INT32_MAX,
                      int64_t{INT32_MIN} - 1, int64_t{INT32_MAX} + 1},
             KindCase{Int64::getType(), "Int64", "Signed 64-bit integer type.", "int64_t", INT64_MIN, INT64_MAX, 1.5,
                      "1"},
             KindCase{UInt8::getType(), "UInt8", "Unsigned 8-bit integer type.", "uint8_t", 0, 255, -1, 256},
             KindCase{UInt16::getType(), "UInt16", "Unsigned 16-bit integer type.", "uint16_t", 0, UINT16_MAX, -1,
                      UINT16_MAX + 1},
             KindCase{UInt32::getType(), "UInt32", "Unsigned 32-bit integer type.", "uint32_t", 0, UINT32_MAX, -1,
                      uint64_t{UINT32_MAX} + 1},
             KindCase{UInt64::getType(), "UInt64", "Unsigned 64-bit integer type.", "uint64_t", 0, -1, 1.5, "1"},
         }) {
        EXPECT_EQ(kind.type.name(), kind.name);
        EXPECT_EQ(kind.type.doc(), kind.doc) << kind.name;
        EXPECT_EQ(kind.type.annotationValue("@cppNativeName").unwrap(), String(kind.nativeName)) << kind.name;
        EXPECT_TRUE(kind.type.matches(kind.lowest)) << kind.name;
        EXPECT_TRUE(kind.type.matches(kind.highest)) << kind.name;
        EXPECT_FALSE(kind.type.matches(kind.below)) << kind.name;
        EXPECT_FALSE(kind.type.matches(kind.above)) << kind.name;
    }
}

TEST(IntegerKinds, ARangedTypeConvertsOnlyIntegersInItsRange)
{
    struct Case {
        Type type;
        Any value;
        std::string refusal; ///< empty when the value is taken
    };
    // Both bounds belong to the range: -2 and 7 are taken, -3 and 8 are refused.
    Type const signedRange = Type(internal::create_ranged_integer_class(-2, 7));
    // Here the sign of the value counts. UINT64_MAX is taken and -1 is refused, although both have
    // the same 64 bits; UInt64 itself matches -1, as the first table shows.
    Type const unsignedRange = Type(internal::create_unsigned_ranged_integer_class(0, UINT64_MAX));
    for (auto const& [type, value, refusal] : {
             Case{signedRange, -2, ""},
             Case{signedRange, 7, ""},
             Case{signedRange, 8, "[RangedInteger<-2,7>::fromValue] Value 8 is out of range."},
             Case{signedRange, -3, "[RangedInteger<-2,7>::fromValue] Value -3 is out of range."},
             Case{signedRange, "5", "[RangedInteger<-2,7>::fromValue] Expected an Integer value."},
             Case{unsignedRange, UINT64_MAX, ""},
             Case{unsignedRange, -1, "[RangedInteger<0,18446744073709551615>::fromValue] Value -1 is out of range."},
         }) {
        // A type keeps its value conversion as the prototype of its object. Calling it gives back
        // the very object it was handed when the value is in range, and an Error otherwise, so the
        // check for success is one of identity and not of equality.
        Any const converted = internal::call_with(internal::object_of(type)->prototype(), value);
        if (refusal.empty())
            EXPECT_TRUE(same_object(converted, value)) << value;
        else
            EXPECT_EQ(error_message(converted), refusal) << value;
    }
}

TEST(IntegerKinds, AnUnsignedValueAboveTheSignedRangeShowsAndComparesAsItsSignedBits)
{
    // All 64 bits are set, which reads as -1 in an int64_t. Display, equality and order go by that
    // signed reading, so the largest unsigned value sorts below 0.
    Any const largest = uint64_t{UINT64_MAX};
    EXPECT_EQ(display(largest), "-1");
    EXPECT_EQ(largest, Any(-1));
    EXPECT_LT(largest, Any(0));
    EXPECT_EQ(UInt64::cast(Any(-1)).unwrap().value(), -1);
    EXPECT_TRUE(UInt64::getType().matches(-1));
    // The narrower kind does not reinterpret bits: -1 lies below 0 and is refused, where UInt64
    // takes it.
    EXPECT_FALSE(UInt8::cast(Any(-1)));
}

} // namespace

TEST(IntegerKinds, HandlesShareTheSmallIntegersAndKeepTheSignOfTheirNativeType)
{
    // Handles made from different native types end at the same object for small values; -128 and
    // 255 are both inside the shared range.
    EXPECT_TRUE(same_object(Int8(-128), Any(-128)) && same_object(UInt8(255), Any(255)));
    struct Case {
        Integer made;
        bool isUnsigned;
        int64_t value;
    };
    // The handle remembers whether it was made from an unsigned type, while value() is an int64_t
    // in either case. UInt64(UINT64_MAX) is therefore flagged unsigned and still answers -1.
    for (auto const& [made, isUnsigned, value] :
         {Case{Int16(-1000), false, -1000}, Case{UInt16(1000), true, 1000}, Case{Int64(INT64_MIN), false, INT64_MIN},
          Case{UInt64(UINT64_MAX), true, -1}}) {
        EXPECT_EQ(internal::object_as<internal::object_value_integer>(made).is_unsigned(), isUnsigned) << value;
        EXPECT_EQ(made.value(), value);
    }
}

TEST(IntegerKinds, AKindMakesItsTypeOfAPlainFunctionAndARangedClassTakesItsTypeFromAValidatorOverItsBounds)
{
    using internal::object_as;
    using internal::object_value_callable;
    using internal::object_value_class;
    for (auto const& [type, kind] : {std::pair<Class_Generic, Type const&>{Int8::getClass(), Int8::getType()},
                                     {Int16::getClass(), Int16::getType()},
                                     {Int32::getClass(), Int32::getType()},
                                     {Int64::getClass(), Int64::getType()},
                                     {UInt8::getClass(), UInt8::getType()},
                                     {UInt16::getClass(), UInt16::getType()},
                                     {UInt32::getClass(), UInt32::getType()},
                                     {UInt64::getClass(), UInt64::getType()}}) {
        Any const factory = object_as<object_value_class>(type).members().type_factory;
        std::string const name = kind.name().toStdString();
        expect_plain_closure(factory, name.c_str(), true);
        // The factory takes the class and has to return the one Type that getType() gives, not an
        // equal copy.
        EXPECT_TRUE(same_object(internal::call_with(factory, type), kind)) << name;
    }

    // The closures of a ranged class hold its bounds: none is the same as its clone.
    auto const expect_capturing = [](Any const& callable, char const* name) {
        auto const* closure = internal::object_if<object_value_callable>(callable);
        // ASSERT_TRUE returns from this lambda alone, so the checks after a call of it still run
        // when the callable is no closure.
        ASSERT_TRUE(closure) << name;
        EXPECT_FALSE(closure->is_method_pointer()) << name;
        EXPECT_FALSE(closure->is_same(object_as<object_value_callable>(closure->clone()))) << name;
        // A closure with captures is not even the same as itself here, so is_same cannot serve as
        // an identity test for it.
        EXPECT_FALSE(closure->is_same(*closure)) << name;
    };
    // The signed and the unsigned factory must agree in everything below, including the name,
    // which does not tell them apart.
    for (Class_Generic const& ranged :
         {internal::create_ranged_integer_class(0, 2), internal::create_unsigned_ranged_integer_class(0, 2)}) {
        auto const& made = object_as<object_value_class>(ranged);
        // The definition has given the class its Type already.
        Any const mask = made.typemask();
        ASSERT_TRUE(Type::cast(mask)) << ranged.name();
        EXPECT_EQ(Type::cast(mask).unwrap().name(), "RangedInteger<0,2>");
        // A ranged class leaves the factory slot empty, unlike the kinds above; its Type comes
        // from the validator instead.
        EXPECT_FALSE(internal::object_of(made.members().type_factory));
        // Its own validator comes before those that it inherits from Integer.
        size_t const inherited = object_as<object_value_class>(Integer::getClass()).members().validators.size();
        // This must hold before front() is read: one validator more than Integer has means that
        // the class added exactly its own.
        ASSERT_EQ(made.members().validators.size(), inherited + 1);
        Any const validator = made.members().validators.front();
        expect_capturing(validator, "validator");
        EXPECT_EQ(object_as<object_value_callable>(validator).result_type().name(), "None");
        expect_capturing(internal::slot_value(mask, Type::$_conformed_by.index), "conformance test");
        expect_capturing(internal::object_of(mask)->prototype(), "value conversion");

        // A validator that accepts the class answers with a value that has no object, so anything
        // else here would be a refusal.
        EXPECT_FALSE(internal::object_of(internal::call_with(validator, ranged)));
        // The validator has run once more by now. The Type taken from the class is another object
        // than the mask read before, yet has the same name and bounds: 2 is in, 3 is out.
        Type const remade = Type(ranged);
        EXPECT_FALSE(same_object(remade, mask));
        EXPECT_EQ(remade.name(), "RangedInteger<0,2>");
        EXPECT_TRUE(remade.matches(2));
        EXPECT_FALSE(remade.matches(3));
    }
}
