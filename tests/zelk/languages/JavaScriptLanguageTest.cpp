/*
 * Checks the JavaScript bridge class: how it forwards evaluation to a class that hosts an engine,
 * how it prints values as code and how it names types. The forwarding tests share one slot, the
 * default implementation, which outlives a test, so they bring it to a known class before they
 * rely on it. A call then goes from the bridge, the module zelk.javascript or the I_Language
 * interface through that slot to a test engine, whose answer is the text, a slash and the number
 * of arguments that reached it. The printing tests compare exact text, and one of them has Node.js
 * run it.
 */
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/zelk/languages/engines.h"
#include "tests/zelk/languages/printed.h"
#include "tests/zelk/support/testing.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/core/EvaluationError.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/languages/JavaScriptLanguage.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/qualname.h"
#include "zelk/modules/registry.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/Importance.h"
#include "zelk/types/None.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/WeakRef.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Date.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace zelk {
namespace {

using internal::unchecked_cast;
using test::echoed;
using test::error_message;
using test::same_object;

// Compared exactly, so it has to change together with the bridge's message. The same text answers
// an empty slot and a default class that lacks the called method.
constexpr char const* NO_DEFAULT = "No default JavaScriptLanguage implementation set.";

// Compares by identity, so two engine classes with the same name would still count as different.
// An empty slot gives false, not an error.
bool is_default(Class_Generic const& type)
{
    // Read once into a local, so that the check and the unwrap see the same answer.
    auto const set = JavaScriptLanguage::defaultImplementation();
    return set.has_value() && same_object(set.unwrap(), type);
}

// Fetches the slot as a reflected property of the bridge class, which lets a test go through its
// getter and setter instead of the static C++ functions.
Property default_implementation_property()
{
    return JavaScriptLanguage::getClass().definedProperty(JavaScriptLanguage::$$defaultImplementation).unwrap();
}

// Finds a function by its name in the module, which can differ from the C++ one: evaluate_expr
// stands for evaluateExpression. Both unwraps expect success, so the name has to be one that the
// module registers.
I_Callable_Generic module_function(char const* name)
{
    return find_module("zelk.javascript").unwrap().findCallable(name).unwrap();
}

// The slot is the process's: this test sees it empty only when it runs first, as it does in its own process.
TEST(JavaScriptLanguage, AdoptsTheFirstDerivedClassUntilAnotherIsSet)
{
    if (!JavaScriptLanguage::defaultImplementation().has_value()) {
        // With no class to forward to, the C++ function and the module function give the same
        // Error, while canEvaluate is a plain false and the property reads as None.
        EXPECT_EQ(error_message(JavaScriptLanguage::evaluate("1")), NO_DEFAULT);
        EXPECT_EQ(error_message(module_function("evaluate_expr")("1")), NO_DEFAULT);
        EXPECT_FALSE(JavaScriptLanguage::canEvaluate());
        EXPECT_TRUE(is<None>(default_implementation_property().getValue(JavaScriptLanguage::getClass())));

        // A class that is named as the bridge is never taken for an implementation.
        test::engine<JavaScriptLanguage>("JavaScriptLanguage",
                                         {I_Language::$evaluate, I_Language::$evaluateExpression});
        EXPECT_FALSE(JavaScriptLanguage::defaultImplementation().has_value());
    }
    auto const first = test::engine<JavaScriptLanguage>("FirstEngine", {I_Language::$evaluate}, Boolean(true));
    // An empty slot has adopted the class by now; a slot filled by an earlier test has not.
    // Setting it in the second case lets both go on from the same state.
    if (!is_default(first))
        JavaScriptLanguage::setDefaultImplementation(first);
    // Offers the method that the first class lacks, so a result shows which class a call went to.
    // Its canEvaluate gives an Integer, which matters once this class is the default.
    auto const second = test::engine<JavaScriptLanguage>("SecondEngine", {I_Language::$evaluateExpression}, Integer(1));
    EXPECT_TRUE(is_default(first)) << "a later class does not replace the first";
    EXPECT_TRUE(JavaScriptLanguage::canEvaluate());
    // The number after the slash is 1 for the source alone and 2 when a scope comes with it, so a
    // scope that was left out does not reach the engine as an argument.
    EXPECT_EQ(echoed(JavaScriptLanguage::evaluate("x").unwrap()), "x/1");
    EXPECT_EQ(echoed(JavaScriptLanguage::evaluate("x", EvaluationScope()).unwrap()), "x/2");
    // SecondEngine does define evaluateExpression, but only the default class is asked: no other
    // derived class fills its gaps.
    EXPECT_EQ(error_message(JavaScriptLanguage::evaluateExpression("x")), NO_DEFAULT);

    JavaScriptLanguage::setDefaultImplementation(second);
    EXPECT_TRUE(is_default(second));
    EXPECT_FALSE(JavaScriptLanguage::canEvaluate()) << "a canEvaluate that is no Boolean is false";
    EXPECT_EQ(error_message(JavaScriptLanguage::evaluate("x")), NO_DEFAULT) << "the first class's method is not kept";
    EXPECT_EQ(echoed(JavaScriptLanguage::evaluateExpression("y", EvaluationScope()).unwrap()), "y/2");
}

TEST(JavaScriptLanguage, CountsMembersOnlyInheritedFromTheBridgeAsAbsent)
{
    // A class derived from the host's inherits the host's members, which count.
    auto const base = test::engine<JavaScriptLanguage>(
        "BaseEngine", {I_Language::$evaluate, I_Language::$evaluateExpression}, Boolean(true));
    // The defined class comes back without its C++ type, which setDefaultImplementation needs. The
    // cast checks nothing; it holds because the class extends an engine made for
    // JavaScriptLanguage.
    auto const derived =
        unchecked_cast<Class<JavaScriptLanguage>>(class_builder("DerivedEngine").extends(base).define().unwrap());
    // Set explicitly, because a class is adopted by itself only while the slot is empty.
    JavaScriptLanguage::setDefaultImplementation(derived);
    EXPECT_TRUE(JavaScriptLanguage::canEvaluate());
    // DerivedEngine defines nothing itself, so this answer comes from BaseEngine's method, called
    // with one argument.
    EXPECT_EQ(echoed(JavaScriptLanguage::evaluateExpression("2").unwrap()), "2/1");

    // The bridge's own members would forward to themselves, and its canEvaluate would repeat the flag it had.
    JavaScriptLanguage::setDefaultImplementation(test::engine<JavaScriptLanguage>("EmptyEngine", {}));
    EXPECT_EQ(error_message(JavaScriptLanguage::evaluate("1")), NO_DEFAULT);
    EXPECT_EQ(error_message(JavaScriptLanguage::evaluateExpression("1", EvaluationScope())), NO_DEFAULT);
    EXPECT_FALSE(JavaScriptLanguage::canEvaluate());
}

TEST(JavaScriptLanguage, ForwardsTheModuleFunctionsAndTheLanguageMethods)
{
    JavaScriptLanguage::setDefaultImplementation(test::engine<JavaScriptLanguage>(
        "ModuleEngine", {I_Language::$evaluate, I_Language::$evaluateExpression}, Boolean(true)));
    // The scope is left out, given as None and given for real. The first two reach the engine as
    // one argument, a/1; only a real scope makes it two, a/2.
    EXPECT_EQ(echoed(module_function("evaluate")("a")), "a/1");
    EXPECT_EQ(echoed(module_function("evaluate")("a", None())), "a/1");
    EXPECT_EQ(echoed(module_function("evaluate")("a", EvaluationScope())), "a/2");
    EXPECT_EQ(echoed(module_function("evaluate_expr")("b", EvaluationScope())), "b/2");
    // An Integer is no scope. The check asks only that the Error names the wanted type, not for
    // its whole text.
    EXPECT_THAT(error_message(module_function("evaluate")("a", Integer(3))), testing::HasSubstr("EvaluationScope"));

    // Through the language interface, which passes None as the scope of its short forms.
    I_Language const language = JavaScriptLanguage::instance();
    EXPECT_EQ(echoed(language.evaluate("c").unwrap()), "c/1");
    EXPECT_EQ(echoed(language.evaluateExpression("d", EvaluationScope()).unwrap()), "d/2");
    EXPECT_TRUE(language.canEvaluate());

    auto const module = find_module("zelk.javascript").unwrap();
    EXPECT_EQ(String::cast(module.propertyValue("doc").unwrap()).unwrap(), "Interface to JavaScript language.");
}

TEST(JavaScriptLanguage, EvaluatesOnManyThreadsWhileTheImplementationIsReplaced)
{
    // Both engines answer evaluate with t/1, so any other text means that a swap disturbed a call.
    // They differ in canEvaluate, which tells them apart at the end.
    auto const first = test::engine<JavaScriptLanguage>("ThreadEngineOne", {I_Language::$evaluate}, Boolean(true));
    auto const second = test::engine<JavaScriptLanguage>("ThreadEngineTwo", {I_Language::$evaluate}, Boolean(false));
    JavaScriptLanguage::setDefaultImplementation(first);
    // Raised from four threads, so it has to be atomic. The threads only count mismatches; the one
    // expectation about them runs after the joins.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&wrong] {
            for (int round = 0; round < 500; ++round) {
                if (echoed(JavaScriptLanguage::evaluate("t").unwrap()) != "t/1")
                    ++wrong;
            }
        });
    }
    // Swaps on this thread while the others evaluate. Rounds run from 0 to 199 and the odd ones
    // set `second`, so the second engine is left in the slot, as the checks below need. An odd
    // number of rounds would leave the first.
    for (int round = 0; round < 200; ++round)
        JavaScriptLanguage::setDefaultImplementation(round % 2 ? second : first);
    // Destroying a std::thread that is still joinable ends the process, so each is joined before
    // the vector goes. After the joins the value of `wrong` is final.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(is_default(second));
    EXPECT_FALSE(JavaScriptLanguage::canEvaluate());
}

TEST(JavaScriptLanguage, SetsTheImplementationThroughItsClassProperty)
{
    // This class may or may not be adopted as it is defined, depending on earlier tests; the
    // setter below puts it into the slot in both cases.
    auto const engineClass = test::engine<JavaScriptLanguage>("PropertyEngine", {I_Language::$evaluate});
    Property const slot = default_implementation_property();
    slot.setter().unwrap()(engineClass).unwrap();
    EXPECT_TRUE(same_object(slot.getValue(JavaScriptLanguage::getClass()), engineClass));

    // What is not a class derived from the bridge's is refused, and the slot keeps its class.
    EXPECT_THAT(error_message(slot.setter().unwrap()(Integer::getClass())), testing::HasSubstr("JavaScriptLanguage"));
    EXPECT_TRUE(is_default(engineClass));
}

TEST(JavaScriptLanguage, ConstructsItsOneInstance)
{
    // Calling the class as a constructor has to give this very object, compared by identity, and
    // not a second one that is equal to it.
    JavaScriptLanguage const& shared = JavaScriptLanguage::instance();
    EXPECT_TRUE(same_object(I_Callable_Generic(JavaScriptLanguage::getClass())(), shared));
    EXPECT_EQ(shared.name(), "JavaScript");
    EXPECT_EQ(String(I_Language(shared).family()), "JavaScript");
    EXPECT_EQ(find_module("zelk.javascript").unwrap().findClass("JavaScriptLanguage").unwrap().name(),
              "JavaScriptLanguage");

    // A host class that does not define `instance` inherits the bridge's.
    auto const host = unchecked_cast<Class<I_Language>>(
        test::engine<JavaScriptLanguage>("InstanceEngine", {I_Language::$evaluate, I_Language::$evaluateExpression}));
    // Although InstanceEngine is the class asked about, the answer is the bridge's shared object
    // and not a new one of the engine's class.
    EXPECT_TRUE(same_object(I_Language(shared).instance(host).unwrap(), shared));
}

// Names and source text.

constexpr auto code = &test::code_in<JavaScriptLanguage>;
// A pointer to the shared helper, fixed to this language, like `code` above: this one takes a type
// written as text, the other takes a value.
constexpr auto type_name = &test::type_name_in<JavaScriptLanguage>;
using test::list_of;

// A plain C++ type. Wrapped in Boxed in the table below, it gives a value without a JavaScript
// form, which prints as a question mark.
struct Point {
    int x = 0;
};

TEST(JavaScriptLanguage, PrintsScalarsAndEmptyValues)
{
    struct Case {
        Any value;
        char const* text;
    };
    // Naming Case in the first row gives the whole braced list its type, so the other rows can be
    // bare braces. A fraction loses its leading zero only when positive: 0.5 gives .5, but -0.5
    // stays. INT64_MIN has no positive counterpart in 64 bits, so a printer that negated first
    // would overflow on it. A ByteArray shows just its length and a Date no value at all, which
    // keeps the row with the current date stable.
    for (auto const& [value, text] : {Case{Any(), "null"},
                                      {None(), "null"},
                                      {Undefined(), "undefined"},
                                      {Boolean(true), "true"},
                                      {Boolean(false), "false"},
                                      {Integer(42), "42"},
                                      {Integer(-7), "-7"},
                                      {Integer(INT64_MIN), "-9223372036854775808"},
                                      {Importance(Importance::DEFAULT), "DEFAULT"},
                                      {test::nameless_flags(), "3"},
                                      {Float(2.0), "2"},
                                      {Float(1.5), "1.5"},
                                      {Float(0.5), ".5"},
                                      {Float(-0.5), "-0.5"},
                                      {String(), "\"\""},
                                      {ByteArray::fromHex("010203").unwrap(), "ArrayBuffer( 3 )"},
                                      {ByteArray(), "ArrayBuffer( 0 )"},
                                      {String::getClass(), "zelk.String"},
                                      {Date::currentDate(), "zelk.Date()"},
                                      {Boxed<Point>(Point{}), "?"}})
        EXPECT_EQ(code(value), text) << text;
}

TEST(JavaScriptLanguage, PrintsContainersAsArraysAndWrappedArrays)
{
    // The `const` guards the handle and not the contents, so the map can still be filled. One
    // entry in each container keeps the expected text independent of hash order.
    HashMap<Integer, Integer> const map;
    map.set(Integer(1), Integer(2)).unwrap();
    HashSet<Integer> const set;
    set.insert(Integer(1)).unwrap();
    struct Case {
        Any value;
        char const* text;
    };
    for (auto const& [value, text] : {Case{List<Any>(), "[]"},
                                      {list_of({Integer(1)}), "[ 1 ]"},
                                      {list_of({Integer(1), String("a")}), "[ 1, \"a\" ]"},
                                      {list_of({list_of({Integer(1)}), List<Any>()}), "[ [ 1 ], [] ]"},
                                      {Tuple<>(), "[]"},
                                      {Tuple<Integer, Boolean>(Integer(1), Boolean(true)), "[ 1, true ]"},
                                      {map, "Map([ [ 1, 2 ] ])"},
                                      {HashMap<Integer, Integer>(), "Map([])"},
                                      {set, "Set([ 1 ])"},
                                      {HashSet<Integer>(), "Set([])"}})
        EXPECT_EQ(code(value), text) << text;
}

TEST(JavaScriptLanguage, PrintsFunctionsByTheirParameterNames)
{
    // The printed names come from the text "a, b", since C++ cannot read a lambda's parameter
    // names at run time. Bodies are not shown: both functions end in {...}.
    I_Callable_Generic const add =
        method("add", [](Integer const& a, Integer const& b) { return a.value() + b.value(); }, "a, b").to_method();
    EXPECT_EQ(code(add), "function (a, b){...}");
    EXPECT_EQ(code(I_Callable_Generic([] { return 1; })), "function (){...}");
}

TEST(JavaScriptLanguage, LeavesComputedValuesUnevaluatedAndFollowsWeakReferences)
{
    // The callback raises this count, so the 0 at the end proves that printing ran it neither
    // alone nor inside a list. Declared before the computed value, it also outlives the reference
    // the callback holds.
    std::atomic<int> runs = 0;
    Any const computed = Computed_Generic::createInstance(Any::getType(), [&runs] { return ++runs; });
    EXPECT_EQ(code(computed), "?");
    EXPECT_EQ(code(list_of({computed})), "[ ? ]");
    EXPECT_EQ(runs, 0);

    // The only strong holder of the list. Once it is set to an empty Any the list is gone and the
    // weak reference prints null; a second holder would keep [ 1 ] alive and fail the last check.
    Any target = list_of({Integer(1)});
    WeakRef<Any> const weak(target);
    EXPECT_EQ(code(weak), "[ 1 ]");
    target = Any();
    EXPECT_EQ(code(weak), "null");
}

TEST(JavaScriptLanguage, RefusesAContainerInsideItselfButPrintsARepeatedOneInFull)
{
    // The same list twice side by side is no cycle. A check that refused each container it had met
    // before, and not just those still being printed, would fail here.
    List<Any> const inner = list_of({Integer(1)});
    EXPECT_EQ(code(list_of({inner, inner})), "[ [ 1 ], [ 1 ] ]");

    List<Any> const list = list_of({Integer(1)});
    list.append(list).unwrap();
    // Met inside a container, the Error is thrown; called as a method, it is the result.
    try {
        JavaScriptLanguage::toCode(list);
        // Without this line the test would pass silently if toCode returned normally.
        ADD_FAILURE() << "no Error";
    } catch (Error const& error) {
        EXPECT_EQ(error.message(), "Unsupported JavaScript code conversion.");
    }
    I_Callable_Generic const toCode = JavaScriptLanguage::getClass().definedMethod(I_Language::$toCode).unwrap();
    EXPECT_EQ(error_message(toCode(list)), "Unsupported JavaScript code conversion.");
    ASSERT_TRUE(list.clear().has_value()); // the list holds itself until it is emptied
}

TEST(JavaScriptLanguage, EscapesTheEightNamedUnitsOfStringLiterals)
{
    // Both sides are UTF-16, so that the lone surrogate can be compared at all. The strings with a
    // null unit state their length, because the constructor would otherwise stop at the null: 4
    // units of text, and 6 with the two quotes.
    struct Case {
        std::u16string text;
        std::u16string literal;
    };
    for (auto const& [text, literal] :
         {Case{u"\"\\/\n", u"\"\\\"\\\\\\/\\n\""},
          {u"\b\t\f\r", u"\"\\b\\t\\f\\r\""},
          // Other control characters, letters beyond ASCII and both halves of a surrogate pair pass unchanged; a
          // surrogate without its partner, which has no UTF-8 form, is written as its escape.
          {std::u16string(u"\v\x01\0\x7f", 4), std::u16string(u"\"\v\x01\0\x7f\"", 6)},
          {u"caf\u00e9 \U0001F600", u"\"caf\u00e9 \U0001F600\""},
          {std::u16string(1, char16_t(0xD800)), u"\"\\uD800\""}})
        EXPECT_EQ(JavaScriptLanguage::toCode(String(text)).unwrap().toStdU16String(), literal);
}

// The engine reads each text back: the program prints the code units of every string it is given.
TEST(JavaScriptLanguage, WritesTextsThatNodeReadsBackUnchanged)
{
    // The length 16 counts the null unit in the middle. The space after \x1b ends that escape,
    // which would otherwise take the d of "del" as another hex digit. U+2028 is a line terminator
    // in JavaScript source, so it tests the literal as much as a quote does.
    std::u16string const texts[] = {u"plain",
                                    u"quote \" and \\ backslash / slash",
                                    u"line\nfeed\ttab\rreturn\bback\fform",
                                    std::u16string(u"nul\0vt\vesc\x1b del\x7f", 16),
                                    u"\\\"",
                                    u"caf\u00e9 \u20ac \U0001F600 \u2028",
                                    u"lone \xD800 \xDC00, reversed \xDE00\xD83D, before a pair \xDBFF\xD83D\xDE00",
                                    u"at the end \xD83D"};
    ::test::TemporaryFolder const folder;
    List<Any> const all;
    // charCodeAt gives UTF-16 units and not code points, so lone and reversed surrogates stay
    // visible. Output is digits only: a backslash and a quote print as 92 34, and a line feed
    // inside a text cannot split its line.
    std::string program = "const units = s => [...Array(s.length).keys()].map(i => s.charCodeAt(i)).join(' ');\n";
    for (std::u16string const& text : texts) {
        program += "console.log(units(" + code(String(text)) + "));\n";
        all.append(String(text)).unwrap();
    }
    all.append(list_of({Integer(1), list_of({}), Float(0.5)})).unwrap();
    // Wraps the texts once more as a single array, so that the container notation is run as code
    // too. Below, the leading :: is needed because a plain `test` inside this namespace means
    // zelk::test.
    program += "console.log(JSON.stringify(" + code(all) + "));\n";
    ::test::ChildProcess run({"node", folder.write("texts.js", program)});
    // Lines are read in the order the program prints them: one for each text, then the JSON line.
    for (std::u16string const& text : texts) {
        std::string units;
        // The unit is promoted to int, so the letter a adds 97 and not itself.
        for (char16_t const unit : text)
            units += (units.empty() ? "" : " ") + std::to_string(unit);
        EXPECT_EQ(run.readLine(), units) << code(String(text));
    }
    std::string const line = run.readLine();
    // Only the two ends are compared, as the units above cover the texts. The first 9 characters
    // run to the comma after "plain"; the last 11 are the inner array and the outer closing
    // bracket. The fraction, printed as .5, comes back as 0.5.
    EXPECT_EQ(line.substr(0, 9), "[\"plain\",") << line;
    EXPECT_EQ(line.substr(line.size() - 11), "[1,[],0.5]]") << line;
}

TEST(JavaScriptLanguage, NamesBuiltInTypesFromTheTableItsClassWrites)
{
    EXPECT_EQ(String(JavaScriptLanguage::builtInTypeName(Integer::getType()).unwrap()), "Number");
    EXPECT_EQ(String(JavaScriptLanguage::builtInTypeName(Float::getType()).unwrap()), "Number");
    EXPECT_EQ(String(JavaScriptLanguage::builtInTypeName(None::getType()).unwrap()), "null");
    EXPECT_EQ(String(JavaScriptLanguage::builtInTypeName(ByteArray::getType()).unwrap()), "ArrayBuffer");
    // Only a class's or a Type's own name counts.
    EXPECT_FALSE(JavaScriptLanguage::builtInTypeName(EvaluationError::getType()).has_value());
    EXPECT_FALSE(JavaScriptLanguage::builtInTypeName(Type::parse("List<Integer>").unwrap()).has_value());
    Type const either = Type::parse("Integer | String").unwrap();
    EXPECT_FALSE(JavaScriptLanguage::builtInTypeName(either).has_value());
    // Stores a name on this one Type. The union had none a line earlier, and the lookup finds it
    // from here on.
    insert_property_value(either, JavaScriptLanguage::$$jsNativeName, String("NumberOrString")).unwrap();
    EXPECT_EQ(String(JavaScriptLanguage::builtInTypeName(either).unwrap()), "NumberOrString");
    // The language interface reaches them too.
    EXPECT_EQ(String(I_Language(JavaScriptLanguage::instance()).builtInTypeName(Boolean::getType()).unwrap()),
              "Boolean");
}

TEST(JavaScriptLanguage, NamesTypesInJavaScriptNotation)
{
    // A class without a built-in name prints under its own. EvaluationError becomes Error although
    // builtInTypeName gives it nothing, so nativeTypeName goes further than that lookup.
    Class_Generic const point = class_builder("Point").define().unwrap();
    EXPECT_EQ(JavaScriptLanguage::nativeTypeName(Type(point)), "Point");
    EXPECT_EQ(JavaScriptLanguage::nativeTypeName(EvaluationError::getType()), "Error");
    struct Case {
        char const* type;
        char const* name;
    };
    // Brackets appear only around a definite element type: String gives [String], while Any or a
    // union gives Array. A callable loses its result type. None prints as None here, not as the
    // null that builtInTypeName returns.
    for (auto const& [type, name] : {Case{"Integer", "Number"},
                                     {"Float", "Number"},
                                     {"Integer?", "Number?"},
                                     {"I_Sequence<String> | None", "[String]?"},
                                     {"I_Sequence<I_Sequence<Integer>>", "[[Number]]"},
                                     {"I_Sequence<Any>", "Array"},
                                     {"I_Sequence<Integer | String>", "Array"},
                                     {"I_Callable<Integer>", "Function"},
                                     {"Error", "Error"},
                                     {"ByteArray", "ArrayBuffer"},
                                     {"I_Map<String, Any>", "Object"},
                                     {"None", "None"}})
        EXPECT_EQ(type_name(type), name) << type;
    Type const either = Type::parse("Integer | String").unwrap();
    // A union without None has no JavaScript notation and falls back to its qualified name.
    EXPECT_EQ(JavaScriptLanguage::nativeTypeName(either), qualname(either));
    using Counts = I_Map<String, Integer>;
    // A map to Any became Object above; one with a definite value type keeps the name of its own
    // class.
    EXPECT_EQ(type_name("I_Map<String, Integer>"), Counts::getClass().name().toStdString());
}

TEST(JavaScriptLanguage, HoldsTheFrozenKeywordSet)
{
    HashSet<String> const words = JavaScriptLanguage::keywords();
    // The exact count catches a word added or lost, which the samples below could miss. A change
    // to the set has to change it too.
    EXPECT_EQ(words.length().unwrap().value(), 66);
    for (char const* word : {"null", "true", "false", "using", "arguments", "abstract", "yield"})
        EXPECT_TRUE(words.contains(String(word)).unwrap().value()) << word;
    for (char const* word : {"of", "get", "undefined"})
        EXPECT_FALSE(words.contains(String(word)).unwrap().value()) << word;
    // Each call returns the same set, so an insert that succeeded would change the keywords for
    // all callers.
    EXPECT_TRUE(words.insert(String("of")).is_error());
    EXPECT_TRUE(same_object(JavaScriptLanguage::keywords(), words));
    EXPECT_TRUE(I_Language(JavaScriptLanguage::instance()).keywords().contains(String("typeof")).unwrap().value());
}

TEST(JavaScriptLanguage, AnswersTheLanguageInterfaceItself)
{
    I_Language const language = JavaScriptLanguage::instance();
    EXPECT_EQ(language.toCode(list_of({Integer(7)})).unwrap(), "[ 7 ]");
    EXPECT_EQ(language.nativeTypeName(Type::parse("Integer?").unwrap()), "Number?");
    Signature const signature = Signature::fromString("(a: Integer) -> String").unwrap();
    // Signatures get no JavaScript form: the text is the one the signature writes for itself.
    EXPECT_EQ(language.nativeSignature(signature), signature.toString());
    EXPECT_TRUE(same_object(language.family(), I_Language::Family(I_Language::Family::JAVASCRIPT)));
    // An empty result of validate says nothing about the source here; canValidate is what tells a
    // caller that no validation takes place.
    EXPECT_FALSE(language.canValidate());
    EXPECT_EQ(language.validate("x").size(), 0u);
}

} // namespace
} // namespace zelk
