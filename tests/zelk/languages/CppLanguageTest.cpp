/*
 * Checks the C++ source text that CppLanguage writes for values and the names it gives to types.
 * Most tests build a value, pass it through the code helper and compare the whole text; the one
 * for string literals goes further, compiling the text with g++ and comparing the bytes that the
 * program prints. The last tests turn to the language object: its fixed keyword set, its single
 * instance, and what it answers when called through I_Language, where evaluating and validating
 * throw.
 */
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/zelk/languages/printed.h"
#include "tests/zelk/support/testing.h"

#include "platform/TypeName.h"
#include "zelk/callables/CppCallable.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Error.h"
#include "zelk/json/JsonObject.h"
#include "zelk/languages/CppLanguage.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/Importance.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/WeakRef.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

#include <string>
#include <vector>

namespace zelk {
namespace {

std::string code(Any const& value)
{
    return CppLanguage::toCode(value).toStdString();
}

TEST(CppLanguage, PrintsScalarsAndEmptyValues)
{
    struct Case {
        Any value;
        char const* text;
    };
    // An empty handle and None print alike, and a whole float loses its point, so the text alone
    // does not tell Float(2.0) from Integer(2). The bytes fb ff are 111110 111111 1111 in groups
    // of six bits, the last filled up with zeros: 62, 63 and 60, hence "+/8=". They exercise the
    // two characters in which standard Base64 differs from its URL form.
    for (auto const& [value, text] : {Case{Any(), "None()"},
                                      {None(), "None()"},
                                      {Boolean(true), "true"},
                                      {Boolean(false), "false"},
                                      {Integer(-42), "-42"},
                                      {Importance(Importance::DEFAULT), "DEFAULT"},
                                      {test::nameless_flags(), "3"},
                                      {Float(2.0), "2"},
                                      {Float(1.5), "1.5"},
                                      {ByteArray(), "ByteArray()"},
                                      {ByteArray::fromHex("fbff").unwrap(), "ByteArray::fromBase64(\"+/8=\"_string)"},
                                      {Tuple<>(), "Tuple({})"},
                                      {Integer::getClass(), "Integer::getClass()"},
                                      {Error("bad \"x\""), "Error( \"bad \\\"x\\\"\" )"}})
        EXPECT_EQ(code(value), text) << text;
}

TEST(CppLanguage, PrintsContainersWithTheirTypes)
{
    // const binds the handle and not the list it refers to, so items can still be appended.
    List<Integer> const numbers;
    numbers.append(Integer(1)).unwrap();
    numbers.append(Integer(2)).unwrap();
    EXPECT_EQ(code(numbers), "List<Integer>({1, 2})");
    // With no items to show, the element type is still written, nested types included, and the
    // braces are left out.
    EXPECT_EQ(code(List<String>()), "List<String>()");
    EXPECT_EQ(code(List<List<Integer>>()), "List<List<Integer>>()");

    HashMap<Integer, Integer> const map;
    map.set(Integer(1), Integer(2)).unwrap();
    // The outer braces enclose the entries and the inner ones a single key and value.
    EXPECT_EQ(code(map), "HashMap<Integer, Integer>({{1, 2}})");

    EXPECT_EQ(code(Tuple<Integer, String>(Integer(1), String("a"))), "Tuple({1, \"a\"})");
}

TEST(CppLanguage, NamesUnionsAndOptionsOfElementTypes)
{
    struct Case {
        Type type;
        char const* start;
    };
    // None beside one other type gives Option, whichever comes first; beside two types it gives
    // Union. Just the start of the text is compared, so the order of the union's members is left
    // open.
    for (auto const& [type, start] :
         {Case{Type::unionOf({Integer::getClass(), None::getClass()}), "List<Option<Integer>>"},
          {Type::unionOf({None::getClass(), Integer::getClass()}), "List<Option<Integer>>"},
          {Type::unionOf({Integer::getClass(), String::getClass(), None::getClass()}), "List<Union<"}}) {
        // The element type is known only at run time, so the list class is obtained from it and
        // called like a function to make an empty list.
        std::string const text = code(I_Callable_Generic(List_Generic::getClass(type))());
        EXPECT_EQ(text.substr(0, std::string(start).size()), start) << text;
        // Both sides ask whether "Option" is absent, so they must agree: for Integer, String and
        // None, no Option may turn up further inside the Union either.
        EXPECT_EQ(text.find("Option") == std::string::npos, std::string(start).find("Option") == std::string::npos)
            << text;
    }
}

TEST(CppLanguage, PrintsAContainerInsideItselfAsRecursive)
{
    List<Any> const list;
    list.append(Integer(1)).unwrap();
    list.append(list).unwrap();
    // The list is still being printed when it meets itself as its second item, so a mark takes the
    // place of a descent that would not end.
    EXPECT_EQ(code(list), "List<Any>({1, /*recursive*/})");
    ASSERT_TRUE(list.clear().has_value()); // the list holds itself until it is emptied
}

// Recursion concerns a value whose printing is still under way. Here inner is finished before it
// comes up again, so marking everything already seen would wrongly cut the second one.
TEST(CppLanguage, PrintsAValueMetTwiceOutsideItselfInFull)
{
    List<Integer> const inner;
    inner.append(Integer(3)).unwrap();
    List<Any> const outer;
    outer.append(inner).unwrap();
    outer.append(inner).unwrap();
    EXPECT_EQ(code(outer), "List<Any>({List<Integer>({3}), List<Integer>({3})})");
}

TEST(CppLanguage, PrintsWeakReferencesByTheirTargets)
{
    Any target = Integer(1000);
    // The weak reference does not keep the integer alive: target stays its one strong handle, and
    // clearing that below is enough to empty the reference.
    WeakRef const weak(target);
    EXPECT_EQ(code(weak), "WeakRef(1000)");
    target = Any();
    EXPECT_EQ(code(weak), "WeakRef(None())");
}

// The compiler reads each literal back: the program prints the bytes of the text it was given. A narrow literal has no
// form for a surrogate without its partner, which is written as U+FFFD, so that the rest of the code keeps its UTF-8.
TEST(CppLanguage, WritesStringLiteralsThatTheCompilerReadsBack)
{
    // The bytes are the expected UTF-8, kept apart from the text because they differ from it where
    // a surrogate stands alone.
    struct Case {
        String text;
        std::string bytes;
    };
    std::vector<Case> cases;
    // The literal after \x01 is split because a hex escape takes in every hex digit that follows:
    // unsplit, \x017 would be the one byte 0x17. The last text states its length, 7, since
    // construction from a plain pointer would stop at the NUL.
    for (std::string const& text :
         {std::string("plain"), std::string("quote \" and \\ backslash"), std::string("line\nfeed\ttab\r"),
          std::string("\x01"
                      "7 digit after"),
          std::string("\\\""), std::string("caf\xc3\xa9 \xe2\x82\xac"), std::string("nul\0end", 7)})
        cases.push_back({String(text), text});
    // Surrogates in the wrong order count as two lone ones, so five U+FFFD are expected in all,
    // while the proper pair D83D DE00 becomes the four bytes of U+1F600.
    cases.push_back({String::fromUtf16(u"lone \xD800 \xDC00, reversed \xDE00\xD83D, a pair \xD83D\xDE00, end \xDBFF"),
                     "lone \xef\xbf\xbd \xef\xbf\xbd, reversed \xef\xbf\xbd\xef\xbf\xbd, a pair \xf0\x9f\x98\x80, end "
                     "\xef\xbf\xbd"});
    ::test::TemporaryFolder const folder;
    // The program prints hex, one line per text, so that NULs and line feeds inside a text cannot
    // upset reading by lines. The cast to unsigned char matters where char is signed: the byte c3
    // would otherwise print as ffffffc3.
    std::string program =
        "#include <cstdio>\nstatic void show(char const* t, unsigned n) { for (unsigned i = 0; "
        "i < n; ++i) std::printf(\"%02x\", (unsigned char)t[i]); std::printf(\"\\n\"); }\nint main() {\n";
    for (Case const& given : cases) {
        // sizeof counts the bytes of the literal past an embedded NUL, where strlen would stop;
        // the 1 taken off is the terminator.
        std::string const literal = code(given.text);
        program += "    show(" + literal + ", sizeof(" + literal + ") - 1);\n";
    }
    program += "}\n";
    std::string const source = folder.write("literals.cpp", program);
    ::test::ChildProcess({"g++", "-o", folder / "literals", source}).finish();
    ::test::ChildProcess run({folder / "literals"});
    // Each readLine takes the next line of output, so this loop must follow the order in which the
    // calls to show were written.
    for (Case const& given : cases) {
        std::string hex;
        for (unsigned char const byte : given.bytes) {
            // Two hex digits and the terminator that snprintf adds.
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02x", byte);
            hex += digits;
        }
        EXPECT_EQ(run.readLine(), hex) << code(given.text);
    }
}

struct Point {
    int x = 0;
};

TEST(CppLanguage, PrintsCallablesBySourceOrByTheirParameterTypes)
{
    I_Callable_Generic const add = [](Integer const& a, String const& b) { return a.value() + b.length(); };
    EXPECT_EQ(code(add), "[](Integer, String){/*code*/}");
    // The cast gives a handle to the same callable, so the source set through it shows when add is
    // printed again.
    CppCallable_Generic::cast(add).unwrap().setCode("add");
    EXPECT_EQ(code(add), "add");
}

TEST(CppLanguage, PrintsNativeValuesAndInstancesAsComments)
{
    // The expected name is computed, since the spelling of type names varies between compilers.
    EXPECT_EQ(code(Boxed<Point>(Point{})), "/*" + platform::readableTypeName(typeid(Point)) + "*/");
    EXPECT_EQ(code(JsonObject()), "/*JsonObject*/");
}

TEST(CppLanguage, NamesABoxedTypeByItsNativeType)
{
    // The expected name matches zelk::(anonymous namespace)::Point with an underscore for each
    // colon, parenthesis and space, after the prefix CXX_. Moving or renaming Point changes it.
    Type const boxed = Type::unionOf({Boxed<Point>::getClass()});
    // The class of the parameter is named after the native type.
    EXPECT_EQ(CppLanguage::nativeTypeName(boxed), "CXX_zelk___anonymous_namespace___Point");
    EXPECT_EQ(CppLanguage::nativeTypeName(Integer::getType()), "zelk.Integer");
    EXPECT_EQ(CppLanguage::nativeTypeName(Any::getType()), "zelk.Any");
}

TEST(CppLanguage, NamesBuiltInTypesFromTheirAnnotations)
{
    EXPECT_EQ(String(CppLanguage::builtInTypeName(Integer::getType()).unwrap()), "int64_t");
    // A union has no single built-in type to stand for it, so the answer is empty.
    EXPECT_FALSE(CppLanguage::builtInTypeName(Type::unionOf({Integer::getClass(), String::getClass()})).has_value());
}

TEST(CppLanguage, HoldsTheFrozenKeywordSet)
{
    HashSet<String> const words = CppLanguage::keywords();
    // The exact count makes a word added to or dropped from the set fail here, even one not named
    // below.
    EXPECT_EQ(words.length().unwrap().value(), 98);
    EXPECT_TRUE(words.contains(String("xor_eq")).unwrap().value());
    EXPECT_TRUE(words.contains(String("nullptr")).unwrap().value());
    // final is special only in certain places and is otherwise an ordinary identifier, so it is
    // not among the reserved words.
    EXPECT_FALSE(words.contains(String("final")).unwrap().value());
    // Each call hands out the same set, as the last check shows, so an insertion that succeeded
    // would change it for other callers too.
    EXPECT_TRUE(words.insert(String("final")).is_error());
    EXPECT_TRUE(test::same_object(CppLanguage::keywords(), words));
}

TEST(CppLanguage, HasOneInstanceNamedCpp)
{
    CppLanguage const& first = CppLanguage::instance();
    EXPECT_TRUE(test::same_object(first, CppLanguage::instance()));
    EXPECT_EQ(first.name(), "C++");
}

TEST(CppLanguage, AnswersTheInterfaceAsALanguageThatRunsNothing)
{
    I_Language const& language = CppLanguage::instance();
    EXPECT_EQ(language.toCode(Integer(7)).unwrap(), "7");
    EXPECT_FALSE(language.canEvaluate());
    EXPECT_FALSE(language.canValidate());
    EXPECT_TRUE(test::same_object(language.family(), I_Language::Family(I_Language::Family::CXX)));
    EXPECT_TRUE(language.keywords().contains(String("constinit")).unwrap().value());
    // Only native code reaches the built-in names.
    EXPECT_FALSE(language.builtInTypeName(Integer::getType()).has_value());
    // A try block instead of EXPECT_THROW, because the message is examined as well; the
    // ADD_FAILURE catches a call that returns.
    try {
        language.evaluate("1");
        ADD_FAILURE() << "evaluated";
    } catch (internal::bad_option_access const& missing) {
        // Named for the untyped callable that was expected.
        EXPECT_THAT(missing.what(), testing::HasSubstr(I_Callable_Generic::getTypeUntyped().name().toStdString()));
    }
    EXPECT_THROW(language.validate("1"), internal::bad_option_access);
    // Looking the language up by its class finds the one shared instance, whereas calling the
    // class, as below, constructs another object. Code that compares languages by identity has to
    // obtain them through instance.
    auto const found = language.instance(internal::unchecked_cast<Class<I_Language>>(CppLanguage::getClass()));
    EXPECT_TRUE(test::same_object(found.unwrap(), CppLanguage::instance()));
    EXPECT_FALSE(test::same_object(I_Callable_Generic(CppLanguage::getClass())(), CppLanguage::instance()));
}

} // namespace
} // namespace zelk
