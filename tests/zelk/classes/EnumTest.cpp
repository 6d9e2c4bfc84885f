#include "tests/zelk/support/testing.h"

#include "zelk/classes/Class.h"
#include "zelk/classes/I_Flags.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_Language.h"
#include "zelk/classes/I_OpenEnum.h"
#include "zelk/classes/I_Symbol.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/WarningID.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/native_enums.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_enum_value.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/Importance.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/describe_enum.h"

namespace zelk {
namespace {

using namespace internal;
using test::error_message;
using test::same_object;
using testing::ElementsAre;

/// "NAME=number" for an enum value, "=number" for one without a name, "none", or the message of an Error.
std::string shown(Any const& value)
{
    if (is_plain_none(value))
        return "none";
    if (!holds(I_Enum::descriptor, value))
        return error_message(value);
    return borrow<I_Enum>(value)->name().toStdString() + "=" + std::to_string(integer_value_of(value));
}

std::vector<std::string> shown_constants(Class<I_Enum> const& type)
{
    std::vector<std::string> texts;
    for (Any const& constant : items_of(I_Enum::values(type)))
        texts.push_back(shown(constant));
    return texts;
}

Any call_on(Class_Generic const& type, char const* name, auto const&... arguments)
{
    return call_method(make_enum_instance(type, 0), name, arguments...);
}

TEST(EnumBuilder, ReadsTheValueText)
{
    auto const constants = [](char const* text) { return shown_constants(enum_builder("E", text).unwrap()); };
    EXPECT_THAT(constants("A, B = 10, C"), ElementsAre("A=0", "B=10", "C=11"));
    EXPECT_THAT(constants(" two words=-0x10 ,B= 1.5,C = 010"), ElementsAre("two words=-16", "B=1", "C=10"));
    EXPECT_THAT(constants("A = 9223372036854775807, B"),
                ElementsAre("A=9223372036854775807", "B=-9223372036854775808"));
    EXPECT_THAT(shown_constants(flags_builder("F", "A = 2, B").unwrap()), ElementsAre("A=2", "B=3"));
}

TEST(EnumBuilder, NumbersListedFlagsByDoubling)
{
    auto const type = flags_builder("F", {{false, "NONE"},
                                          {false, "R"},
                                          {false, "W"},
                                          {true, "SIX", 6},
                                          {false, "X"},
                                          {true, "TOP", INT64_MIN},
                                          {false, "WRAPPED"}})
                          .unwrap();
    EXPECT_THAT(shown_constants(type),
                ElementsAre("NONE=0", "R=1", "W=2", "SIX=6", "X=12", "TOP=-9223372036854775808", "WRAPPED=0"));
}

TEST(EnumBuilder, ReportsItsFaultFromBuildAndUnwrap)
{
    char const* const emptyName = "The name of a value is empty.";
    std::pair<enum_builder, char const*> const cases[] = {
        {enum_builder("E", ""), emptyName},
        {enum_builder("E", static_cast<char const*>(nullptr)), emptyName},
        {enum_builder("E", "A, B,"), emptyName},
        {enum_builder("E", "= 1"), emptyName},
        {enum_builder("E", "A = x"), "invalid stoull argument"},
        {enum_builder("E", "A = -9223372036854775809"), "stoll argument out of range"},
        {enum_builder("E", "A").example("", "text"), "[enum_builder::example] The language name is empty."},
        {enum_builder("E", {{false, "A"}, {false, ""}}), "The name of a constant is empty."},
    };
    for (auto const& [builder, message] : cases) {
        EXPECT_EQ(error_message(builder.build()), message);
        EXPECT_THROW(builder.unwrap(), Error);
    }
    EXPECT_TRUE(enum_builder("E", "A").parent_module("a..b").build().is_error());
}

TEST(EnumClass, TheThreeFormsDifferOnlyInUnlistedNumbersAndCombinations)
{
    char const* const text = "READ = 1, WRITE = 2";
    struct Case {
        Class_Generic type;
        char const* tryFromValue;
        char const* coerced;
        char const* combined;
        char const* unknownName;
    };
    Case const cases[] = {
        {enum_builder("E", text).unwrap(), "none", "none", "none", "[Option<I_Enum>] Bad option access."},
        {flags_builder("F", text).unwrap(), "none", "=99", "=3", "[Option<I_Flags>] Bad option access."},
        {open_enum_builder("O", text).unwrap(), "=99", "=99", "none", "[Option<I_OpenEnum>] Bad option access."},
    };
    for (auto const& [type, tryFromValue, coerced, combined, unknownName] : cases) {
        SCOPED_TRACE(type.name().toStdString());
        EXPECT_EQ(shown(call_on(type, "tryFromValue", 99)), tryFromValue);
        EXPECT_EQ(shown(call_on(type, "__tryFrom__", 99, type)), coerced);
        EXPECT_EQ(shown(call_on(type, "tryFromName", "read | Write")), combined);
        EXPECT_EQ(shown(type("other")), unknownName);

        Any const write = type.propertyValue("WRITE");
        EXPECT_EQ(shown(write), "WRITE=2");
        for (Any const& found : {type(2), type("write"), call_on(type, "tryFromValue", 2), Any(type.coerce("wRITE")),
                                 Any(call_method(write, "clone")), Any(type().propertyValue("WRITE"))})
            EXPECT_TRUE(same_object(found, write)) << shown(found);
        EXPECT_EQ(shown(type()), "READ=1");
        EXPECT_EQ(shown(type(99)), "=99");
        EXPECT_TRUE(same_object(class_of(type(99)), type));
        EXPECT_EQ(shown(call_on(type, "__tryFrom__", " read", Any())), "none");
        EXPECT_EQ(shown(call_on(type, "__tryFrom__", 1.0, Any())), "none");
        EXPECT_TRUE(is<BadArgument>(call_on(type, "tryFromName", type)));
    }
}

TEST(EnumClass, FindsNamesInAnyCaseThroughOneAliasAndCombinesFlags)
{
    auto const type = flags_builder("Access", "READ = 1, WRITE = 2, RW = 3, Rw = 8, ÄRGER = 4, LOOK = 1")
                          .alias("r", "Read")
                          .alias("R", "WRITE")
                          .alias("rr", "r")
                          .unwrap();
    std::pair<char const*, char const*> const cases[] = {
        {"rw", "RW=3"},     {"ärger", "ÄRGER=4"}, {"look", "LOOK=1"},       {"R", "READ=1"},
        {"rr", "none"},     {" read", "none"},    {" read|write ", "RW=3"}, {"read|read", "READ=1"},
        {"rw|ärger", "=7"}, {"r|write", "none"},  {"read|", "none"},        {"read||write", "none"},
    };
    for (auto const& [name, expected] : cases)
        EXPECT_EQ(shown(I_Flags::tryFromName(name, type)), expected) << name;
    EXPECT_EQ(shown(I_Flags::tryFromValue(1, type)), "READ=1");
    EXPECT_EQ(shown(I_Flags::fromValue(5, type)), "=5");
    EXPECT_EQ(shown(type.propertyValue("Rw")), "Rw=8");
}

TEST(EnumClass, CarriesItsDescriptionIntoItsModule)
{
    enum_builder("Colour", "RED, GREEN")
        .label("red", "Rouge")
        .label("RED", "ignored")
        .doc("Colours.")
        .annotation("since", 2)
        .example_js_py("Colour.RED")
        .parent_module("enum_test.inner")
        .unwrap();

    auto const found = get_module("enum_test.inner").unwrap().findClass("Colour");
    auto const type = Class<I_Enum>::cast(found).unwrap();
    EXPECT_THAT(items_of(I_Enum::labels(type)), ElementsAre("Rouge", "GREEN"));
    EXPECT_THAT(items_of(I_Enum::names(type)), ElementsAre("RED", "GREEN"));
    EXPECT_EQ(type.doc(), "Colours.");
    auto const annotated = I_HasAnnotations::cast(type).unwrap();
    EXPECT_EQ(annotated.annotationValue("since"), 2);
    EXPECT_EQ(HashMap_Generic::cast(annotated.annotationValue("@examples")).unwrap().get("Python"), "Colour.RED");
    EXPECT_TRUE(Type(type).matches(77));
    EXPECT_FALSE(Type(type).matches("RED"));
    EXPECT_FALSE(Class<I_Enum>::cast(Integer::getClass()));
}

TEST(EnumClass, AValueOutlivesEveryHandleOnItsClass)
{
    Any const value = enum_builder("Dropped", "ONLY = 1000").unwrap()();
    EXPECT_EQ(class_of(value).name(), "Dropped");
    EXPECT_EQ(value.propertyValue("name"), "ONLY");
}

TEST(EnumValue, OfNoClassIsAnEnumWhoseClassIsInteger)
{
    Any const value = adopt(new object_value_enum_value(-1, "Below", "below"));
    EXPECT_EQ(shown(value), "Below=-1");
    EXPECT_EQ(display(value), "Below");
    EXPECT_TRUE(same_object(class_of(value), Integer::getClass()));
    EXPECT_FALSE(I_Flags::cast(value).has_value());
    EXPECT_FALSE(I_OpenEnum::cast(value).has_value());
    // A class takes it by its number, as it takes a plain Integer.
    EXPECT_EQ(shown(Ordering::cast(value)), "LESS=-1");
    EXPECT_FALSE(Ordering::getType().matches(value));
}

TEST(EnumClass, WithoutConstantsNeedsAnArgument)
{
    auto const type = enum_builder("Empty").unwrap();
    EXPECT_TRUE(is_error_result(type()));
    EXPECT_EQ(shown(type(3)), "=3");
    EXPECT_THAT(shown_constants(type), ElementsAre());
}

TEST(EnumInterfaces, HaveNoValuesOfTheirOwn)
{
    EXPECT_THROW(I_Enum::values(), bad_option_access);
    EXPECT_FALSE(I_Enum::tryFromName("A", I_Enum::getClass()));
    EXPECT_THROW(I_Flags::fromValue(1, I_Flags::getClass()), Error);
    EXPECT_THROW(I_Flags::fromValue(1, unchecked_cast<Class<I_Flags>>(Ordering::getClass())), bad_option_access);
}

TEST(EnumInterfaces, TakeFromALookupMethodWhatTheTypeOfAConstantOrNoneMatches)
{
    Any const less = Ordering(Ordering::LESS);
    Any const heir = class_builder("Heir").define().unwrap()();
    object_of(heir)->set_prototype(less);
    struct Case {
        Any answer;
        char const* found;
    };
    for (auto const& [answer, found] : {Case{less, "LESS=-1"},
                                        {test::lazy(less), "LESS=-1"},
                                        {make_weak_ref(less), "LESS=-1"},
                                        {heir, "none"},
                                        {Any(-1), "none"},
                                        {Error("lost"), "none"}}) {
        auto const lookup = [answer](String const&) { return unchecked_cast<Option<I_Enum>>(answer); };
        auto const finder = class_builder("Finder")
                                .extends<I_Enum>()
                                .abstract()
                                .override_methods<I_Enum>(method(I_Enum::$tryFromName, lookup).independent())
                                .define()
                                .unwrap();
        auto const constant = I_Enum::tryFromName("LESS", unchecked_cast<Class<I_Enum>>(finder));
        EXPECT_EQ(constant ? shown(constant.unwrap()) : "none", found) << answer;
    }
}

TEST(EnumHandle, CastsNumbersButItsTypeMatchesOnlyItsOwnValues)
{
    EXPECT_EQ(shown(Ordering::cast(test::lazy(-1))), "LESS=-1");
    EXPECT_EQ(shown(Ordering::cast(Importance(Importance::DEPRECATED))), "EQUAL=0");
    for (Any const& refused : {Any(5), Any(2.0), Any("LESS"), Any()})
        EXPECT_FALSE(Ordering::cast(refused)) << refused;
    EXPECT_EQ(shown(Importance::cast(35)), "=35");
    EXPECT_EQ(shown(JsonFormat::cast(6)), "=6");

    EXPECT_TRUE(Ordering::getType().matches(Ordering(Ordering::LESS)));
    EXPECT_FALSE(Ordering::getType().matches(-1));
    EXPECT_FALSE(Type(Ordering::getClass()).matches(-1));
    EXPECT_FALSE(Ordering::getType().matches(JsonFormat()));
}

TEST(EnumHandle, OffersTheLookupsOfItsClass)
{
    EXPECT_TRUE(Ordering::fromSign(42) == Ordering::GREATER);
    EXPECT_TRUE(Ordering::fromSign(INT64_MIN) == Ordering::LESS);
    EXPECT_EQ(shown(Ordering::tryFromName("greater")), "GREATER=1");
    EXPECT_EQ(shown(Ordering::tryFromValue(3)), "none");
    EXPECT_EQ(shown(Importance::fromValue(30)), "DEFAULT=30");
    EXPECT_EQ(shown(JsonFormat()), "NONE=0");
    EXPECT_EQ(shown(JsonFormat(JsonFormat::COMPACT | JsonFormat::SORT_KEYS)), "=3");
    EXPECT_EQ(shown(JsonFormat::values().at(3)), "SORT_KEYS_NATURAL=4");
    EXPECT_EQ(I_Symbol::Kind::names().at(-1), "VARIABLE");
    EXPECT_EQ(I_Symbol::Kind::labels().at(-1), "Variable");
}

TEST(EnumHandle, AsAParameterTakesANumberOrAName)
{
    I_Callable_Generic const echo = [](Ordering const& order) { return order; };
    EXPECT_EQ(shown(echo(1)), "GREATER=1");
    EXPECT_EQ(shown(echo("less")), "LESS=-1");
    // The constructor of a closed enum takes any number, and a parameter takes what the constructor makes.
    EXPECT_EQ(shown(echo(7)), "=7");
    EXPECT_TRUE(is<BadArgument>(echo("sideways")));
}

TEST(EnumEntries, MakeEnumsAndConstantsPropertiesOfAClassAndOfItsSubclasses)
{
    auto const shape = enum_builder("Shape", "ROUND, LESS").unwrap();
    auto const unit = string_enum_builder("Unit", {"metre"}).unwrap();
    auto const parent = class_builder("Owner")
                            .enums<JsonFormat>()
                            .enums_expose<Ordering>()
                            .add_entry(DefClassEntries::enums_expose, {shape, unit})
                            .define()
                            .unwrap();
    auto const child = class_builder("Heir").extends(parent).define().unwrap();

    for (Any const& owner : {Any(parent), Any(child), child()}) {
        EXPECT_TRUE(same_object(owner.propertyValue("JsonFormat"), JsonFormat::getClass()));
        EXPECT_TRUE(owner.propertyValue("COMPACT").is_error());
        EXPECT_TRUE(same_object(owner.propertyValue("Shape"), shape));
        EXPECT_EQ(shown(owner.propertyValue("ROUND")), "ROUND=0");
        EXPECT_EQ(shown(owner.propertyValue("LESS")), "LESS=-1") << "the first constant of a name stays";
        EXPECT_TRUE(same_object(owner.propertyValue("metre"), unit.propertyValue("metre")));
    }
    EXPECT_TRUE(same_object(object_as<object_value_class>(shape).declaring_context(), parent));
}

TEST(EnumEntries, RefuseWhatIsNoEnumClass)
{
    EXPECT_EQ(error_message(class_builder("Bad").enums<Integer>().define()), "[Bad::enums] Invalid entry.");
    EXPECT_EQ(error_message(class_builder("Bad").add_entry(DefClassEntries::enums_expose, {1}).define()),
              "[Bad::enums_expose] Invalid entry.");
}

TEST(NativeEnums, ScriptsSeeTheNumbersThatNativeCodeUses)
{
    Module const core = get_module("zelk").unwrap();
    EXPECT_TRUE(same_object(core.findClass("MessageId"), message_id_class()));
    EXPECT_TRUE(same_object(core.findClass("WarningID"), warning_id_class()));
    EXPECT_EQ(shown(I_Enum::tryFromValue(8, message_id_class())), "MAP_CLEARED=8");
    EXPECT_EQ(shown(I_Enum::tryFromValue(3, message_id_class())), "none");

    auto const two = I_Flags::tryFromName("CLASS_MISSING_DOC | LAZY_EVALUATION_IN_MAIN_THREAD", warning_id_class());
    set_warning_enabled(WarningID::CLASS_MISSING_DOC, true);
    EXPECT_TRUE(is_warning_enabled(static_cast<WarningID>(two.unwrap().value())));
    set_warning_enabled(static_cast<WarningID>(two.unwrap().value()), false);
    EXPECT_FALSE(is_warning_enabled(WarningID::CLASS_MISSING_DOC));
    EXPECT_FALSE(is_warning_enabled(WarningID::LAZY_EVALUATION_IN_MAIN_THREAD));
}

TEST(NativeEnums, ScriptsNameTheMessagesThatWatchersReceive)
{
    List<Any> const list;
    HashMap<String, Any> const map;
    test::Recorder recorder(list);
    test::Recorder mapRecorder(map);
    auto const number = [](char const* name) {
        return std::to_string(I_Enum::tryFromName(name, message_id_class()).unwrap().value());
    };
    list.append(1);
    list.clear();
    map.set("k", 1).unwrap();
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{number("SEQUENCE_INSERTED") + " [0,1]", number("SEQUENCE_CLEARED") + " none"}));
    EXPECT_EQ(mapRecorder.take(), (std::vector<std::string>{number("MAP_INSERTED") + " k"}));
}

TEST(MemberClassDocs, GiveNoDocToTheConstructorsConversionsAndConstantsThatTheyDescribe)
{
    test::expect_undocumented(Property::getClass(), {"__init__", "getValue", "__compare__"});
    test::expect_undocumented(Importance::getClass(), {"__init__", "__tryFrom__", "DEFAULT"});
    test::expect_undocumented(string_enum_builder("Length", {"metre"}).unwrap(), {"__tryFrom__", "metre"});
    test::expect_undocumented(I_Language::getClass(), {"__isSame__", "__compare__"});
}

} // namespace
} // namespace zelk
