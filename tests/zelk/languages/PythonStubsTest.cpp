#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/zelk/languages/printed.h"
#include "tests/zelk/support/testing.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_MutableSequence.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/definitions/DefClassEntries.h"
#include "zelk/definitions/define_class.h"
#include "zelk/definitions/enum_builder.h"
#include "zelk/languages/python_stubs.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/registry.h"
#include "zelk/types/Untyped.h"
#include "zelk/values/Integer.h"

#include <cstdio>
#include <string>
#include <vector>

namespace zelk {
namespace {

using internal::class_builder;
using Kind = internal::DefClassEntries;
using namespace std::string_literals;

std::string stub(Class_Generic const& type, Importance::Value threshold = Importance::SECONDARY)
{
    return generate_python_stubs(type, threshold).toStdString();
}

/// The class of the example: a counter with a base, a constructor, a method with a doc, a hidden method and a property
/// with a setter, every member of the importance given.
Class_Generic make_counter(char const* module, int32_t importance)
{
    Class_Generic const base = class_builder("Base").module(module).define().unwrap();
    Class_Generic const counter = class_builder("Counter")
                                      .module(module)
                                      .extends(base)
                                      .doc("Counts events.")
                                      .fields(field("_count", Integer::getType))
                                      .methods(method(
                                                   "__init__", [](Integer const&) {}, "start")
                                                   .independent()
                                                   .defaults(0),
                                               method(
                                                   "reset", [](Any const&) {}, "self")
                                                   .doc("Sets the count to zero."),
                                               method(
                                                   "_reset_all", [](Any const&) {}, "self"))
                                      .properties(property("value").field("_count").doc("Current count."))
                                      .define()
                                      .unwrap();
    for (char const* name : {"__init__", "reset"})
        counter.definedMethod(name).unwrap().setImportance(Importance::fromValue(importance));
    counter.definedProperty("value").unwrap().setImportance(Importance::fromValue(importance));
    return counter;
}

TEST(PythonStubs, WritesTheClassOfTheExampleAtBothThresholds)
{
    EXPECT_EQ(stub(make_counter("demo", Importance::DEFAULT)), "class demo.Counter(demo.Base):\n"
                                                               "\t\"\"\"Counts events.\"\"\"\n"
                                                               "\n"
                                                               "\tdef __init__(self, start: int = ...): ...\n"
                                                               "\n"
                                                               "\tdef reset(self):\n"
                                                               "\t\t\"\"\"Sets the count to zero.\"\"\"\n"
                                                               "\n"
                                                               "\t@property\n"
                                                               "\tdef value(self) -> int:\n"
                                                               "\t\t\"\"\"Current count.\"\"\"\n"
                                                               "\n"
                                                               "\t@value.setter\n"
                                                               "\tdef value(self, value: int): ...\n");
    EXPECT_EQ(stub(make_counter("partial", Importance::PRIMARY), Importance::PRIMARY),
              "class partial.Counter(partial.Base): # @partial\n"
              "\t\"\"\"Counts events.\"\"\"\n"
              "\n"
              "\tdef __init__(self, start: int = ...): ...\n"
              "\n"
              "\tdef reset(self): ...\n"
              "\n"
              "\t@property\n"
              "\tdef value(self) -> int: ...\n"
              "\n"
              "\t@value.setter\n"
              "\tdef value(self, value: int): ...\n");
    // Members below the threshold are left out.
    EXPECT_EQ(stub(make_counter("internal", Importance::INTERNAL)),
              "class internal.Counter(internal.Base):\n\t\"\"\"Counts events.\"\"\"\n\tpass\n");
}

TEST(PythonStubs, WritesPassForAClassWithoutMembersAndItemsForAnEnum)
{
    struct Case {
        Class_Generic type;
        Importance::Value threshold;
        char const* text;
    };
    for (auto const& [type, threshold, text] : {
             Case{class_builder("Empty").define().unwrap(), Importance::SECONDARY, "class Empty:\n\tpass\n"},
             {class_builder("Empty").define().unwrap(), Importance::PRIMARY, "class Empty: # @partial\n\tpass\n"},
             {class_builder("Quoted").doc("Says \"\"\"hi\"\"\" \\n.").define().unwrap(), Importance::SECONDARY,
              "class Quoted:\n\t\"\"\"Says \\\"\\\"\\\"hi\\\"\\\"\\\" \\n.\"\"\"\n\tpass\n"},
         })
        EXPECT_EQ(stub(type, threshold), text) << text;

    // An enum gets its items, then what it inherits, and never a constructor.
    std::string const colour = stub(internal::enum_builder("Colour", "RED, GREEN").unwrap());
    EXPECT_EQ(colour.substr(0, colour.find("\tdef")), "class Colour(int):\n\n\tRED: Self\n\n\tGREEN: Self\n\n");
    EXPECT_EQ(colour.find("__init__"), std::string::npos);
    EXPECT_EQ(colour.find("pass"), std::string::npos);
}

/// The units of the text as four hexadecimal digits each, separated by spaces, as the check below prints them.
std::string hex_units(std::u16string_view text)
{
    std::string hex;
    for (char16_t const unit : text) {
        char digits[6];
        std::snprintf(digits, sizeof digits, hex.empty() ? "%04x" : " %04x", static_cast<unsigned>(unit));
        hex += digits;
    }
    return hex;
}

/// A class that a script defines with the doc given, whose inherited method and property carry the doc too.
Class_Generic documented_class(std::string const& name, String const& doc)
{
    Class_Generic const base = class_builder(name + "Base")
                                   .methods(method(
                                       "act", [](Any const&) {}, "self"))
                                   .properties(property("state").value(Integer(1)))
                                   .define()
                                   .unwrap();
    Class_Generic const type =
        internal::defclass_impl(test::list_of({String(name), test::definition_entry(Kind::extends, {base}),
                                               test::definition_entry(Kind::doc, {doc})}))
            .unwrap();
    CppCallable_Generic::cast(base.definedMethod("act").unwrap()).unwrap().setDoc(doc);
    base.definedProperty("state").unwrap().setDoc(doc);
    return type;
}

/// The stub of a `documented_class` whose doc is written so.
std::string documented_stub(std::string const& name, std::string const& written)
{
    return "class " + name + "(" + name + "Base):\n\t\"\"\"" + written + "\"\"\"\n\n\tdef act(self):\n\t\t\"\"\"" +
           written + "\"\"\"\n\n\t@property\n\tdef state(self) -> int:\n\t\t\"\"\"" + written + "\"\"\"\n";
}

/// What Python reads of each stub, one line each: the `hex_units` of the doc strings of the class, its method and its
/// property, separated by commas, or why Python refuses the stub.
std::vector<std::string> docs_that_python_reads(std::vector<std::string> const& stubs)
{
    ::test::TemporaryFolder const folder;
    std::vector<std::string> arguments = {
        ::test::python(),
        folder.write("check.py",
                     "import ast, sys\n"
                     "for path in sys.argv[1:]:\n"
                     "    try:\n"
                     "        tree = ast.parse(open(path, encoding='utf-8').read())\n"
                     "    except (SyntaxError, ValueError) as error:\n"
                     "        print('refused:', error)\n"
                     "        continue\n"
                     "    docs = []\n"
                     "    for node in tree.body:\n"
                     "        for owner in [node] + [f for f in node.body if isinstance(f, ast.FunctionDef)]:\n"
                     "            doc = ast.get_docstring(owner, clean=False)\n"
                     "            if doc is not None:\n"
                     "                units = doc.encode('utf-16-le', 'surrogatepass')\n"
                     "                docs.append(' '.join(units[i:i + 2][::-1].hex() for i in "
                     "range(0, len(units), 2)))\n"
                     "    print(', '.join(docs))\n")};
    for (size_t index = 0; index != stubs.size(); ++index)
        arguments.push_back(folder.write("documented" + std::to_string(index) + ".pyi", stubs[index]));
    ::test::ChildProcess python(arguments);
    std::vector<std::string> lines;
    for (size_t index = 0; index != stubs.size(); ++index)
        lines.push_back(python.readLine());
    return lines;
}

/// The line of `docs_that_python_reads` for a `documented_class` whose doc Python reads as `doc`.
std::string read_docs(std::u16string_view doc)
{
    std::string const units = hex_units(doc);
    return units + ", " + units + ", " + units;
}

// A doc that comes from a script's class definition may hold a surrogate without its partner, which has no UTF-8 form;
// it is written as the escape that Python reads back as that unit, so that the stub keeps its UTF-8 form.
TEST(PythonStubs, WritesALoneSurrogateOfADocAsTheEscapeThatPythonReadsBack)
{
    struct Case {
        std::u16string doc;
        std::u16string written;
    };
    Case const cases[] = {
        {u"lone \xD800 \xDC00, reversed \xDE00\xD83D, a pair \xD83D\xDE00, at the end \xDBFF",
         u"lone \\uD800 \\uDC00, reversed \\uDE00\\uD83D, a pair \xD83D\xDE00, at the end \\uDBFF"},
        // A backslash before it would take the escape's backslash as its partner, so it is doubled.
        {u"\xDC00 after a backslash \\\xD800, before triple quotes \xDBFF\"\"\"",
         u"\\uDC00 after a backslash \\\\\\uD800, before triple quotes \\uDBFF\\\"\\\"\\\""},
    };
    std::vector<std::string> stubs;
    for (size_t index = 0; index != std::size(cases); ++index) {
        std::string const name = "Documented" + std::to_string(index);
        stubs.push_back(stub(documented_class(name, String::fromUtf16(cases[index].doc))));
        EXPECT_EQ(stubs.back(), documented_stub(name, String::fromUtf16(cases[index].written).toStdString()));
    }
    std::vector<std::string> const read = docs_that_python_reads(stubs);
    for (size_t index = 0; index != std::size(cases); ++index)
        EXPECT_EQ(read[index], read_docs(cases[index].doc)) << index;
}

// A doc is written as it is, but Python refuses some texts inside triple quotes, and then the whole stub: a quote just
// before the closing quotes, a backslash that would escape them, an escape that lacks its name or its digits, and NUL.
// Only the unit at fault gets a backslash (NUL its escape), so Python reads such a doc as it is given; a doc that
// Python reads already, such as one whose escapes Python does not know or does know, is written as before.
TEST(PythonStubs, WritesADocThatPythonWouldRefuseSoThatPythonReadsItAsItIs)
{
    struct Case {
        std::u16string doc;
        std::u16string written;
        std::u16string read = {}; // when not the doc itself
    };
    Case const cases[] = {
        {u"Returns \"x\"", u"Returns \"x\\\""},
        {u"Returns \"\"", u"Returns \"\\\""},
        {u"Four \"\"\"\"", u"Four \\\"\\\"\\\"\\\""},
        {u"Says \"\"\"hi\"\"\" twice", u"Says \\\"\\\"\\\"hi\\\"\\\"\\\" twice"},
        {u"Ends in a backslash \\", u"Ends in a backslash \\\\"},
        {u"Ends in \\\\\\", u"Ends in \\\\\\\\", u"Ends in \\\\"},
        {u"\\N, \\Nope, \\N{}, \\N{NO SUCH NAME}, \\N{EM  DASH} and \\N{EM DASH",
         u"\\\\N, \\\\Nope, \\\\N{}, \\\\N{NO SUCH NAME}, \\\\N{EM  DASH} and \\\\N{EM DASH"},
        {u"In C:\\users\\x1\\U0001F60 \\u12 \\xg1 \\U00110000 \\u",
         u"In C:\\\\users\\\\x1\\\\U0001F60 \\\\u12 \\\\xg1 \\\\U00110000 \\\\u"},
        {u"Holds NUL \0, \\\0 after a backslash"s, u"Holds NUL \\u0000, \\\\\\u0000 after a backslash"},
        {u"Matches \\d+ in C:\\data, \\8, \\ and \\\"\"\" as it is",
         u"Matches \\d+ in C:\\data, \\8, \\ and \\\\\"\\\"\\\" as it is"},
        {u"Python's own: \\N{EM DASH}, \\N{em dash}, \\u00e9, \\x41, \\U0001F600, \\\\u and \\\"",
         u"Python's own: \\N{EM DASH}, \\N{em dash}, \\u00e9, \\x41, \\U0001F600, \\\\u and \\\"",
         u"Python's own: \x2014, \x2014, \xE9, A, \xD83D\xDE00, \\u and \""},
    };
    std::vector<std::string> stubs;
    for (size_t index = 0; index != std::size(cases); ++index) {
        std::string const name = "Awkward" + std::to_string(index);
        stubs.push_back(stub(documented_class(name, String::fromUtf16(cases[index].doc))));
        EXPECT_EQ(stubs.back(), documented_stub(name, String::fromUtf16(cases[index].written).toStdString())) << index;
    }
    std::vector<std::string> const read = docs_that_python_reads(stubs);
    for (size_t index = 0; index != std::size(cases); ++index) {
        Case const& given = cases[index];
        EXPECT_EQ(read[index], read_docs(given.read.empty() ? given.doc : given.read)) << index;
    }
}

TEST(PythonStubs, WritesParametersAndLeavesOutHiddenAndReservedNames)
{
    auto const ignore = [](Any const&, Any const&, Any const&) {};
    Class_Generic const type =
        class_builder("Copier")
            .methods(method(
                         "copy", [](Any const&, Any const&, Any const&) { return String(); },
                         "( self, from: Integer, to: Integer = 1 ) -> String"),
                     method(
                         "shape", [](Any const&, Any const&, Any const&, Any const&) {},
                         "( self, items: HashMap<String, Integer>, level: Importance, any )"),
                     method("twice", ignore, "( self, other, self: Integer )"), method("from", ignore, "self, a, b"),
                     method("_hidden", ignore, "self, a, b"))
            .properties(property("_secret").value(1), property("size").value(Integer(2)))
            .define()
            .unwrap();
    EXPECT_EQ(stub(type), "class Copier:\n"
                          "\n"
                          "\tdef copy(self, from_: int, to: int = ...) -> str: ...\n"
                          "\n"
                          "\tdef shape(self, items: dict, level: zelk.Importance, any): ...\n"
                          "\n"
                          "\tdef twice(self, other, self: int): ...\n"
                          "\n"
                          "\t@property\n"
                          "\tdef size(self) -> int: ...\n");
}

TEST(PythonStubs, WritesEachOverloadOfAConstructor)
{
    Class_Generic const type =
        class_builder("Overloaded")
            .methods(method(
                         "__init__", [](Any const&, Integer const&) {}, "self, a"),
                     method(
                         "__init__", [](Any const&, Integer const&, Integer const&) {}, "self, a, b"),
                     method(
                         "__init__", [](Any const&, String const&) {}, "self, name"))
            .define()
            .unwrap();
    EXPECT_EQ(stub(type), "class Overloaded:\n"
                          "\n\t@overload\n\tdef __init__(self, a: int): ...\n"
                          "\n\t@overload\n\tdef __init__(self, a: int, b: int): ...\n"
                          "\n\t@overload\n\tdef __init__(self, name: str): ...\n");
    // A constructor that takes only the instance is not written.
    EXPECT_EQ(stub(class_builder("Plain")
                       .methods(method(
                           "__init__", [](Any const&) {}, "self"))
                       .define()
                       .unwrap()),
              "class Plain:\n\tpass\n");
}

constexpr char const* IMPORTS = "from typing import Any, List, Optional, Self\nimport builtins\n";

/// The names of the classes in the stub, in their order.
std::vector<std::string> written_classes(std::string const& stub)
{
    std::vector<std::string> names;
    for (size_t at = stub.find("\nclass "); at != std::string::npos; at = stub.find("\nclass ", at + 1))
        names.push_back(stub.substr(at + 7, stub.find_first_of("(:", at) - at - 7));
    return names;
}

TEST(PythonStubs, WritesTheImportsAndNoEnumsOfAModule)
{
    Module const empty = get_module("stubs_empty").unwrap();
    EXPECT_EQ(generate_python_stubs(empty).toStdString(), IMPORTS);
    Module const enums = get_module("stubs_enums").unwrap();
    enums.addClass(internal::enum_builder("Shade", "LIGHT, DARK").unwrap()).unwrap();
    EXPECT_EQ(generate_python_stubs(enums).toStdString(), IMPORTS);
}

TEST(PythonStubs, WritesAClassAfterTheClassesThatItsMembersReturn)
{
    auto const returning = [](char const* type) { return std::string("( self ) -> ").append(type); };
    // The module yields the classes in the order they were added. A use through a hidden member does not count.
    class_builder("Unused").module("stubs_order").define().unwrap();
    class_builder("User")
        .module("stubs_order")
        .abstract()
        .methods_abstract(abstract_method<Untyped>("make", returning("List<stubs_order.Used>")),
                          abstract_method<Untyped>("_hidden", returning("stubs_order.Unused")))
        .define()
        .unwrap();
    class_builder("Used").module("stubs_order").define().unwrap();
    std::string const text = generate_python_stubs(get_module("stubs_order").unwrap()).toStdString();
    EXPECT_EQ(written_classes(text),
              (std::vector<std::string>{"stubs_order.Used", "stubs_order.User", "stubs_order.Unused"}))
        << text;
    EXPECT_TRUE(text.starts_with(std::string(IMPORTS) + "\nclass stubs_order.Used:\n")) << text;

    for (char const* name : {"X", "Y", "Z"})
        class_builder(name).module("stubs_apart").define().unwrap();
    EXPECT_EQ(written_classes(generate_python_stubs(get_module("stubs_apart").unwrap()).toStdString()),
              (std::vector<std::string>{"stubs_apart.Z", "stubs_apart.Y", "stubs_apart.X"}));

    // Past 32 classes the halves are sorted and merged; classes that use none of the others still come out reversed.
    std::vector<std::string> reversed;
    for (int index = 0; index < 40; ++index) {
        std::string const name = "C" + std::to_string(index);
        class_builder(name).module("stubs_many").define().unwrap();
        reversed.insert(reversed.begin(), "stubs_many." + name);
    }
    EXPECT_EQ(written_classes(generate_python_stubs(get_module("stubs_many").unwrap()).toStdString()), reversed);
}

// The stubs are read by tools that know the dotted class names; with those names replaced, Python parses the rest.
TEST(PythonStubs, WritesTheWholeCoreModuleInTextThatPythonParses)
{
    I_Callable_Generic const function =
        get_module("zelk.python").unwrap().findCallable("generate_python_stubs").unwrap();
    std::string const text = String::cast(function(get_module("zelk").unwrap())).unwrap().toStdString();
    EXPECT_GT(written_classes(text).size(), 32u);
    // Iterators, iterables, clones and callables get Python's special methods.
    for (char const* special : {"\tdef __next__(self) -> ", "\tdef __iter__(self) -> ",
                                "\tdef __copy__(self) -> int: ...\n", "\tdef __call__(self, *args, **kwargs) -> "})
        EXPECT_NE(text.find(special), std::string::npos) << special;
    ::test::TemporaryFolder const folder;
    std::string const stub = folder.write("zelk.pyi", text);
    std::string const check = folder.write("check.py", "import ast, re, sys\n"
                                                       "text = open(sys.argv[1], encoding='utf-8').read()\n"
                                                       "ast.parse(re.sub(r'(?m)^class [^(:\\n]+', 'class C', text))\n"
                                                       "print(len(re.findall(r'(?m)^class ', text)))\n");
    ::test::ChildProcess python({::test::python(), check, stub});
    EXPECT_EQ(python.readLine(), std::to_string(written_classes(text).size()));
}

TEST(PythonStubs, OffersBothWritersToScripts)
{
    I_Callable_Generic const function =
        get_module("zelk.python").unwrap().findCallable("generate_python_stubs").unwrap();
    Class_Generic const counter = make_counter("scripted", Importance::INTERNAL);
    EXPECT_EQ(String::cast(function(counter)).unwrap(), generate_python_stubs(counter, Importance::SECONDARY));
    Module const module = get_module("stubs_empty").unwrap();
    EXPECT_EQ(String::cast(function(module)).unwrap(), IMPORTS);
    EXPECT_TRUE(is<BadArgument>(function(Integer(3))));
}

} // namespace
} // namespace zelk
