/*
 * Takes the Python bridge class through its three jobs: printing values as Python code, naming
 * types in Python's typing notation and forwarding calls to a default engine class. Printed code
 * is compared as text and, for a second set of values, by a real interpreter that evaluates it
 * next to a literal written by hand. Two kinds of state last for the whole process: the default
 * implementation slot, and the names that generic instantiations keep once they have been worked
 * out. The order of steps in the tests that touch them is therefore part of what they check.
 */
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/zelk/languages/engines.h"
#include "tests/zelk/languages/printed.h"
#include "tests/zelk/support/testing.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Error.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/languages/PythonLanguage.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/registry.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/Importance.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/WeakRef.h"
#include "zelk/types/callable_with_type.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Date.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"
#include "zelk/values/IntegerKinds.h"

#include <string>
#include <vector>

namespace zelk {
namespace {

constexpr auto code = &test::code_in<PythonLanguage>;
// Takes a type written as text and gives its Python name; `code` gives the Python text of a value.
constexpr auto type_name = &test::type_name_in<PythonLanguage>;
using test::list_of;

// Boxed inside a list below, to show that one value without a Python form makes the whole
// conversion fail.
struct Point {
    int x = 0;
};

TEST(PythonLanguage, PrintsScalarsAndEmptyValues)
{
    struct Case {
        Any value;
        char const* text;
    };
    // A tuple of one needs its comma, since (1) is just a number in Python, and an empty set is
    // set() because {} is a dict. Bytes switch to double quotes when they hold a single one, and
    // to base64 when they hold both kinds or a null byte: the two quotes, 27 22 in hex, give JyI=.
    // Control characters are escaped, as in \x01. Unlike in JavaScript, a computed value is
    // evaluated, so its list prints as [5].
    for (auto const& [value, text] :
         {Case{Any(), "None"},
          {None(), "None"},
          {Undefined(), "NotImplemented"},
          {Boolean(true), "True"},
          {Boolean(false), "False"},
          {Integer(-42), "-42"},
          {Importance(Importance::DEFAULT), "DEFAULT"},
          {test::nameless_flags(), "3"},
          {Float(2.0), "2"},
          {Float(0.5), ".5"},
          {List<Any>(), "[]"},
          {Tuple<>(), "()"},
          {Tuple<Integer>(Integer(1)), "(1,)"},
          {HashMap<String, Any>(), "{}"},
          {HashSet<Integer>(), "set()"},
          {String("a\tb\"\x01"), "\"a\\tb\\\"\\x01\""},
          {ByteArray(std::string_view("ab")), "b'ab'"},
          {ByteArray(std::string_view("a\\b")), "b'a\\\\b'"},
          {ByteArray(std::string_view("a'b")), "b\"a'b\""},
          {ByteArray(std::string_view("'\"")), "base64.b64decode('JyI=')"},
          {ByteArray(std::string_view("\0", 1)), "base64.b64decode('AA==')"},
          {Integer::getClass(), "zelk.Integer"},
          {Date(2024, 1, 2), "{zelk.Date}"},
          {I_Language::Family(I_Language::Family::PYTHON), "\"Python\""},
          {test::lazy(list_of({Integer(5)})), "[5]"},
          {WeakRef(Integer::getClass()), "zelk.Integer"},
          {find_module("zelk").unwrap().findCallable("display").unwrap(), "Function: 'display'."}})
        EXPECT_EQ(code(value), text) << text;
}

// Python evaluates each printed text and compares it with the value it should make.
TEST(PythonLanguage, PrintsValuesThatPythonReadsBackUnchanged)
{
    HashMap<String, Any> const map;
    map.set(String("key \"quoted\""), list_of({Integer(1), String("caf\xc3\xa9\n")})).unwrap();
    map.set(String("bytes"), ByteArray(std::string_view("\x00\xff'\"", 4))).unwrap();
    HashSet<Integer> const set;
    set.insert(Integer(3)).unwrap();
    set.insert(Integer(4)).unwrap();
    struct Case {
        Any value;
        char const* python;
    };
    // The right-hand literals use their own quotes and escapes, so they need not look like the
    // printed text, only mean the same. Python compares dicts and sets without regard to order, so
    // {3, 4} matches whichever element is printed first.
    Case const cases[] = {
        {String("back\\slash \"quote\" 'single' \x7f \x1b \r\n\t\b\f \xe2\x82\xac"),
         "'back\\\\slash \"quote\" \\'single\\' \\x7f \\x1b \\r\\n\\t\\b\\f \\u20ac'"},
        {map, "{'key \"quoted\"': [1, 'caf\\u00e9\\n'], 'bytes': b'\\x00\\xff\\'\"'}"},
        {Tuple<Integer, String, Any>(Integer(1), String("x"), Tuple<Integer>(Integer(2))), "(1, 'x', (2,))"},
        {set, "{3, 4}"},
        {list_of({ByteArray(std::string_view("a\\'b")), ByteArray(std::string_view("q\"\\"))}),
         "[b'a\\\\\\'b', b'q\"\\\\']"},
        {list_of({Float(-1.25), Boolean(true), None()}), "[-1.25, True, None]"},
        {String::fromUtf16(u"lone \xD800 \xDC00, reversed \xDE00\xD83D, a pair \xD83D\xDE00, at the end \xDBFF"),
         "'lone \\ud800 \\udc00, reversed \\ude00\\ud83d, a pair \\U0001f600, at the end \\udbff'"},
    };
    // The import is needed because some byte arrays print as a call of base64.b64decode. The list
    // is built before the loop starts, so a text that is not valid Python stops the script before
    // it prints a line.
    std::string script = "import base64\nchecks = [\n";
    for (Case const& check : cases)
        script += "    (" + code(check.value) + ", " + check.python + "),\n";
    script += "]\nfor printed, expected in checks:\n    print('same' if printed == expected else repr(printed))\n";
    ::test::TemporaryFolder const folder;
    ::test::ChildProcess python({::test::python(), folder.write("check.py", script)});
    // Reads one answer for each row, in the same order. On a mismatch the line holds the repr of
    // the value Python made, which then shows in the failure.
    for (Case const& check : cases)
        EXPECT_EQ(python.readLine(), "same") << code(check.value);
}

TEST(PythonLanguage, GivesAnErrorForValuesThatPythonCannotMake)
{
    List<Any> const itself = list_of({Integer(1)});
    itself.append(itself).unwrap();
    // A class outside every module, or in an internal one, cannot be reached by a script.
    Class_Generic const loose = internal::class_builder("Loose").define().unwrap();
    // The module is looked up after the class that names it has been defined. Hidden has a module
    // where Loose has none, yet both end in the same message.
    Class_Generic const hidden = internal::class_builder("Hidden").module("printing_internal").define().unwrap();
    find_module("printing_internal").unwrap().setImportance(Importance::INTERNAL);
    struct Case {
        Any value;
        char const* message;
    };
    // In the first two rows the bad value sits inside a list or a tuple, so its error has to come
    // out through the container. toCode returns the Error here, also for the list inside itself,
    // where the JavaScript bridge throws.
    for (auto const& [value, message] : {Case{list_of({Integer(1), Boxed<Point>(Point{})}), "Boxed object."},
                                         {Tuple<Any, Any>(loose, Integer(1)), "Non-reachable class."},
                                         {hidden, "Non-reachable class."},
                                         {itself, "Internal error"}})
        EXPECT_EQ(test::error_message(PythonLanguage::toCode(value)), message) << message;
    ASSERT_TRUE(itself.clear().has_value()); // the list holds itself until it is emptied
}

TEST(PythonLanguage, NamesTypesInPythonNotation)
{
    struct Case {
        char const* type;
        char const* python;
    };
    // Computed<Integer> counts as Integer, and equal names merge: Integer | Computed<Integer> |
    // Error is just int. Error vanishes beside a Computed or a None but becomes Exception in
    // Integer | Error. A None wraps the rest in Optional. Members need not keep their written
    // order, as String | Computed<Integer> | Error gives int | str. A string literal type is
    // dropped beside Integer, and a type variable becomes Any. Spaces count: JsonObject has none
    // after its comma, HashMap has one.
    for (auto const& [type, python] : {Case{"Integer", "int"},
                                       {"Untyped", "Any"},
                                       {"Any", "Any"},
                                       {"List<Integer>", "MutableSequence[int]"},
                                       {"HashMap<String, Integer>", "MutableMapping[str, int]"},
                                       {"I_Callable<Integer>", "Callable[...,int]"},
                                       {"String?", "Optional[str]"},
                                       {"Integer | String | None", "Optional[int | str]"},
                                       {"Integer | String", "int | str"},
                                       {"Error | None", "None"},
                                       {"Integer | Computed<Integer> | Error", "int"},
                                       {"Integer | Error", "Exception | int"},
                                       {"String | Computed<Integer> | Error", "int | str"},
                                       {"Integer | 'a'", "int"},
                                       {"JsonObject", "MutableMapping[str,Any]"},
                                       {"Date | Decimal", "date | Decimal"},
                                       {"List<@T>", "MutableSequence[Any]"},
                                       {"@T?", "Optional[Any]"}})
        EXPECT_EQ(type_name(type), python) << type;
    EXPECT_EQ(PythonLanguage::nativeTypeName(Int16::getType()), "int");

    // A predicate is written by its name, unless Python cannot read that name as one.
    I_Callable<Boolean> const test([](Any const&) { return true; });
    // Renames the callable itself, reached through its C++ class, before the type is asked for its
    // name. The dot in the new name does not make it unreadable for Python.
    internal::borrow<CppCallable_Generic>(test)->rename("module.positive");
    EXPECT_EQ(PythonLanguage::nativeTypeName(Type(test)), "module.positive");
    Type const callableWith = internal::create_callable_with_type(Integer::getType(), List<Type>{String::getType()});
    EXPECT_EQ(PythonLanguage::nativeTypeName(callableWith), "{function}");
}

TEST(PythonLanguage, KeepsTheNameOfAGenericInstantiationInItsClass)
{
    // An instantiation that no earlier run in the process named: a list nested once more on each run.
    static int runs = 0;
    // Raised before use, so the first run builds List<Float> and MutableSequence[float], and the
    // second List<List<Float>> and MutableSequence[MutableSequence[float]]. With a fixed type, a
    // repeated run would find the name that the previous one had stored.
    ++runs;
    std::string text = "Float", name = "float";
    for (int level = 0; level < runs; ++level) {
        text = "List<" + text + ">";
        name = "MutableSequence[" + name + "]";
    }
    Type const type = Type::parse(String(text)).unwrap();
    // These three checks depend on their order. builtInTypeName only looks a name up, and finds
    // none; nativeTypeName works it out and leaves it in the class; the same lookup then succeeds.
    // Another test that named this list of Float earlier in the process would break the first
    // check.
    EXPECT_FALSE(PythonLanguage::builtInTypeName(type).has_value());
    EXPECT_EQ(PythonLanguage::nativeTypeName(type), String(name));
    EXPECT_EQ(String(PythonLanguage::builtInTypeName(type).unwrap()), String(name));
    EXPECT_EQ(String(PythonLanguage::builtInTypeName(Integer::getType()).unwrap()), "int");
}

TEST(PythonLanguage, HoldsTheFrozenKeywordSet)
{
    HashSet<String> const words = PythonLanguage::keywords();
    // Has to change with the set. The word print is absent because it is an ordinary function in
    // Python 3.
    EXPECT_EQ(words.length().unwrap().value(), 35);
    EXPECT_TRUE(words.contains(String("nonlocal")).unwrap().value());
    EXPECT_FALSE(words.contains(String("print")).unwrap().value());
    EXPECT_TRUE(words.insert(String("print")).is_error());
    EXPECT_TRUE(test::same_object(PythonLanguage::keywords(), words));
}

// Must match the bridge's message exactly; it also answers for a default class that lacks the
// method called.
constexpr char const* NO_DEFAULT = "No default PythonLanguage implementation set.";

using test::echoed;

// False for an empty slot as well as for another class, so it can be asked at any time.
bool is_default(Class_Generic const& type)
{
    auto const set = PythonLanguage::defaultImplementation();
    return set.has_value() && test::same_object(set.unwrap(), type);
}

I_Callable_Generic module_function(char const* name)
{
    return find_module("zelk.python").unwrap().findCallable(name).unwrap();
}

// The slot is the process's: this test sees it empty only when it runs first, as it does in its own process.
TEST(PythonLanguage, AdoptsTheFirstDerivedClassAndForwardsToIt)
{
    Property const slot = PythonLanguage::getClass().definedProperty(PythonLanguage::$$defaultImplementation).unwrap();
    // Skipped when an earlier test in the process has filled the slot; the steps after it set the
    // class they need.
    if (!PythonLanguage::defaultImplementation().has_value()) {
        EXPECT_EQ(test::error_message(PythonLanguage::evaluate("1")), NO_DEFAULT);
        EXPECT_EQ(test::error_message(module_function("evaluate")("1")), NO_DEFAULT);
        EXPECT_EQ(test::error_message(PythonLanguage::resolve("a.b")), NO_DEFAULT);
        EXPECT_FALSE(PythonLanguage::canEvaluate());
        EXPECT_TRUE(is<None>(slot.getValue(PythonLanguage::getClass())));
    }
    auto const first =
        test::engine<PythonLanguage>("FirstPython", {I_Language::$evaluate, I_Language::$resolve}, Boolean(true));
    // Needed only when the slot was already taken and so did not adopt the class. From here on
    // FirstPython is the default either way.
    if (!is_default(first))
        PythonLanguage::setDefaultImplementation(first);
    auto const second = test::engine<PythonLanguage>("SecondPython", {I_Language::$evaluateExpression}, Integer(1));
    EXPECT_TRUE(is_default(first)) << "a later class does not replace the first";
    EXPECT_TRUE(PythonLanguage::canEvaluate());
    EXPECT_EQ(echoed(PythonLanguage::evaluate("x").unwrap()), "x/1");
    // None as the scope counts as no scope, so the engine sees one argument, x/1, and a real scope
    // makes it two.
    EXPECT_EQ(echoed(module_function("evaluate")("x", None())), "x/1");
    EXPECT_EQ(echoed(module_function("evaluate")("x", EvaluationScope())), "x/2");
    // resolve is forwarded like evaluate and passes on the dotted name alone, hence the 1.
    EXPECT_EQ(echoed(PythonLanguage::resolve("zelk.List").unwrap()), "zelk.List/1");
    // SecondPython has this method, but it is not the default, and the bridge looks nowhere else.
    EXPECT_EQ(test::error_message(module_function("evaluate_expr")("x")), NO_DEFAULT);

    // The class property sets it too; then the first class's methods are gone.
    slot.setter().unwrap()(second).unwrap();
    EXPECT_TRUE(is_default(second));
    EXPECT_FALSE(PythonLanguage::canEvaluate()) << "a canEvaluate that is no Boolean is false";
    // Replacing the default replaces all of its methods: resolve worked through FirstPython above
    // and is not carried over to a class without it.
    EXPECT_EQ(test::error_message(PythonLanguage::resolve("zelk.List")), NO_DEFAULT);
    EXPECT_EQ(echoed(PythonLanguage::evaluateExpression("y", EvaluationScope()).unwrap()), "y/2");

    // A class that defines nothing is adopted as well, and forwards nowhere rather than to the bridge itself.
    PythonLanguage::setDefaultImplementation(test::engine<PythonLanguage>("EmptyPython", {}));
    // The calls enter through I_Language, reach the bridge and look for a method of the default
    // class. EmptyPython has only those it inherits from the bridge; calling them would lead
    // straight back here without end.
    EXPECT_EQ(test::error_message(I_Language(PythonLanguage::instance()).evaluate("1")), NO_DEFAULT);
    EXPECT_EQ(test::error_message(I_Language(PythonLanguage::instance()).evaluateExpression("1")), NO_DEFAULT);
}

TEST(PythonLanguage, AnswersTheInterfaceAsTheLanguagePython)
{
    // The one shared object. Calling the class, or asking the interface for an instance of it, has
    // to give this same object and not an equal copy.
    PythonLanguage const& shared = PythonLanguage::instance();
    EXPECT_TRUE(test::same_object(I_Callable_Generic(PythonLanguage::getClass())(), shared));
    I_Language const language = shared;
    EXPECT_EQ(language.name(), "Python");
    EXPECT_TRUE(test::same_object(language.family(), I_Language::Family(I_Language::Family::PYTHON)));
    EXPECT_EQ(language.toCode(list_of({Integer(1), String("a")})).unwrap(), "[1, \"a\"]");
    EXPECT_EQ(language.nativeTypeName(Type::parse("String?").unwrap()), "Optional[str]");
    EXPECT_EQ(String(language.builtInTypeName(Integer::getType()).unwrap()), "int");
    EXPECT_TRUE(language.keywords().contains(String("lambda")).unwrap().value());
    // The interface method takes a Class<I_Language>, so the bridge's class is cast to that type
    // first; the cast itself checks nothing.
    auto const found = language.instance(internal::unchecked_cast<Class<I_Language>>(PythonLanguage::getClass()));
    EXPECT_TRUE(test::same_object(found.unwrap(), shared));

    Module const module = find_module("zelk.python").unwrap();
    EXPECT_EQ(String::cast(module.propertyValue("doc").unwrap()).unwrap(), "Interface to Python language.");
    EXPECT_TRUE(test::same_object(module.findClass("PythonLanguage").unwrap(), PythonLanguage::getClass()));
}

} // namespace
} // namespace zelk
