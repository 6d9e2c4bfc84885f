#include "tests/zelk/support/testing.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/internal/object_value.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/display.h"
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
    return {Boolean::cast(value).has_value(),        Integer::cast(value).has_value(),
            Float::cast(value).has_value(),          Decimal::cast(value).has_value(),
            ByteArray::cast(value).has_value(),      Date::cast(value).has_value(),
            DateTime::cast(value).has_value(),       Time::cast(value).has_value(),
            Duration::cast(value).has_value(),       HashMap_Generic::cast(value).has_value(),
            HashSet_Generic::cast(value).has_value()};
}

Any plain_instance()
{
    return class_builder("Plain").define().unwrap()();
}

TEST(ValueClasses, CastsFollowPrototypesButGiveNoneAroundACycle)
{
    Any const a = plain_instance();
    Any const b = plain_instance();
    internal::object_of(a)->set_prototype(b);
    internal::object_of(b)->set_prototype(a);
    EXPECT_EQ(found_by_each_cast(a), std::vector<bool>(11, false));

    Any const integer = plain_instance();
    internal::object_of(integer)->set_prototype(Integer(5));
    EXPECT_EQ(Integer::cast(integer).unwrap().value(), 5);
    internal::object_of(a)->set_prototype({});
}

TEST(ValueClasses, FieldsStartWithTheSharedDefaultAndCallsWithoutArgumentsGiveIt)
{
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
    for (int64_t value : {-128, 0, 255})
        EXPECT_TRUE(same_object(Integer(value), Integer(value))) << value;
    for (int64_t value : {-129, 256})
        EXPECT_FALSE(same_object(Integer(value), Integer(value))) << value;
    EXPECT_TRUE(same_object(Float(-0.0), Float()) && same_object(Any(0.0), Float()));
    EXPECT_TRUE(same_object("x"_bytea.sliced(1), ByteArray()) && same_object("x"_bytea.repeated(0), ByteArray()));
}

TEST(ValueClasses, ADerivedClassWithConstructorsOfItsOwnIsMadeByThemAndAnotherByItsParent)
{
    Class_Generic const pointers = RawPointer::getClass();
    RawPointer const address(reinterpret_cast<void*>(4096));
    EXPECT_TRUE(RawPointer::cast(pointers()).unwrap().toVoidPtr() == nullptr);
    Any const made = pointers(4096);
    ASSERT_TRUE(RawPointer::cast(made)) << made;
    EXPECT_EQ(RawPointer::cast(made).unwrap().toVoidPtr(), address.toVoidPtr());
    EXPECT_EQ(compare_objects(made, 4096), Ordering::EQUAL);
    EXPECT_TRUE(same_object(pointers(address), address));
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
    EXPECT_EQ(sevens(1), Any(7));
    Class_Generic const plain = class_builder("PlainIntegers").extends<Integer>().define().unwrap();
    EXPECT_TRUE(same_object(plain(5), Integer(5)));
    EXPECT_TRUE(same_object(plain(), Integer(0)));
}

} // namespace
