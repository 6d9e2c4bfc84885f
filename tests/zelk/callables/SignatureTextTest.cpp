/*
 * Checks the reader that turns text into signatures: which forms it accepts, which error it
 * reports, how it fills in missing types and how it reads default values. Most tests go through
 * Signature::fromString and compare the printed form or the parts. The last two call the internal
 * parsing functions directly, one to supply types from a context and one to read a single default.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Signature.h"
#include "zelk/callables/signature_reader.h"
#include "zelk/collections/List.h"
#include "zelk/modules/identity.h"
#include "zelk/types/None.h"

using namespace zelk;
using namespace zelk::test;
using zelk::internal::any_vector;
using zelk::internal::object_of;

namespace {

using Format = Signature::Format;

Signature read(char const* text)
{
    return Signature::fromString(text).unwrap();
}

std::string printed(char const* text, uint32_t format = Format::NONE)
{
    return read(text).toString(format).toStdString();
}

} // namespace

TEST(SignatureText, ReadsWhatItPrints)
{
    struct Case {
        char const* text;
        char const* printed;
    };
    for (auto [text, expected] : {
             Case{"(self: Boolean, args...: Any)", "( self: Boolean, args...: Any )"},
             {"(m: HashMap<String, List<Integer>>, x?: Integer) -> Boolean",
              "( m: HashMap<String, List<Integer>>, x?: Integer ) -> Boolean"},
             {"(a: Integer, s: String = 'it''s', t = 'a,b)') -> None",
              "( a: Integer, s: String = 'it''s', t: Any = 'a,b)' )"},
             {"f(a: Integer) junk -> String", "( a: Integer ) -> String"},
             {"()", "()"},
             {"( )", "()"},
         }) {
        // The first pass brings the text into its printed form, and reading that form again must
        // reproduce it exactly. The input itself may differ: "f(a: Integer) junk -> String" loses
        // the name before the parentheses and the word after them.
        std::string const once = printed(text, Format::WITH_DEFAULTS);
        EXPECT_EQ(once, expected) << text;
        EXPECT_EQ(printed(once.c_str(), Format::WITH_DEFAULTS), once) << text;
    }
    // A type variable prints as its name, without the '@' that reads it.
    EXPECT_EQ(printed("(self: @Self, arg: Integer) -> String"), "( self: Self, arg: Integer ) -> String");
}

TEST(SignatureText, ReportsTheLastFaultWithTheWholeText)
{
    struct Case {
        char const* text;
        char const* message;
    };
    // With two faults in one text the later one wins: "(a = 1, b) ->" lacks both a default for b
    // and a result type, and reports the missing type. The message repeats the input unchanged,
    // trailing spaces included.
    for (auto [text, message] : {
             Case{"(a: Integer", "(a: Integer: ')' not found"},
             {"(a: Integer) ->  ", "(a: Integer) ->  : Expected type name"},
             {"(a = 1, b)", "(a = 1, b): Default argument is missing."},
             {"(args...: Any, b: Integer)", "(args...: Any, b: Integer): Default argument is missing."},
             {"(a = 1, b) ->", "(a = 1, b) ->: Expected type name"},
         })
        EXPECT_EQ(error_message(Signature::fromString(text)), message) << text;
    // A pack may follow a default without having one itself. A trailing or lone comma passes, and
    // so does a text without parentheses.
    for (char const* accepted : {"(a = 1, args...: Any)", "(a?: Integer, b: Integer = 2)", "(a,)", "(,)", "x"})
        EXPECT_TRUE(Signature::fromString(accepted).has_value()) << accepted;
}

TEST(SignatureText, ReadsParametersOfEveryForm)
{
    Signature const signature = read("(a, b: String, c?: Integer, d = 5, rest...)");
    List<Parameter> const parameters = signature.parameters();
    std::vector<std::string> seen;
    for (Parameter const& parameter : parameters)
        seen.push_back(parameter.name().toStdString() + (parameter.isOptional() ? "?" : "") +
                       (parameter.isEllipsis() ? "..." : "") + ":" + parameter.type().name().toStdString());
    // A missing type reads as Any, and for a pack as Ellipsis<Any>. The "?" and "..." are put in
    // by the loop from the flags; the names themselves do not contain them.
    EXPECT_EQ(seen, (std::vector<std::string>{"a:Any", "b:String", "c?:Integer", "d:Any", "rest...:Ellipsis<Any>"}));
    EXPECT_TRUE(signature.hasVariadicParameters());
    // The one default belongs to the last parameter, so d counts as required.
    EXPECT_EQ(signature.requiredParameterCount(), 3);
    EXPECT_EQ(signature.resultType(), None::getType());

    // A quoted '=' is part of a literal type; a ':' after the '=' belongs to the default.
    Parameter const literal = read("(op: '==')").parameters().at(0).unwrap();
    EXPECT_EQ(literal.type().name(), "'=='");
    EXPECT_EQ(read("(op: '==')").defaults().length(), 0);
    Signature const untyped = read("(x = a:b)");
    EXPECT_EQ(untyped.parameters().at(0).unwrap().name(), "x");
    EXPECT_EQ(untyped.parameters().at(0).unwrap().type(), Any::getType());
    // The default needs no quotes to be read as a string, and x, with no type before the '=',
    // falls back to Any.
    EXPECT_EQ(untyped.defaults().at(0).unwrap(), "a:b");
}

TEST(SignatureText, TakesMissingTypesFromTheContext)
{
    // The result type comes first, then one type for each parameter by position. So count takes
    // Integer and the result is String, while self stays Self although Boolean stands in its
    // place.
    any_vector const context{String::getType(), Boolean::getType(), Integer::getType()};
    Signature const signature =
        internal::unchecked_cast<Signature>(internal::parse_signature("(self, count)", &context));
    EXPECT_EQ(signature.toString(), "( self: Self, count: Integer ) -> String");
    // A type written in the text wins over the context, so count stays Any; the missing result
    // still comes from there. The parentheses may be left out.
    auto const kept = internal::unchecked_cast<Signature>(internal::parse_signature("self, count: Any", &context));
    EXPECT_EQ(kept.toString(), "( self: Self, count: Any ) -> String");
}

TEST(SignatureText, ReadsDefaultLiterals)
{
    struct Case {
        char const* text;
        Any value;
    };
    // A number is read from the front and the rest is dropped, so "2.5kg" gives 2.5. Without a dot
    // it is an integer: "1e3" gives 1, "0x10" gives 0, and 3000000000 is held at 2147483647. With
    // a dot, hexadecimal works too: 0x1.8p1 is 1.5 times 2, or 3.0. Only lower-case none is the
    // empty value; "None" stays a string.
    for (auto const& [text, value] : {
             Case{"none", Any()},
             {"", Any()},
             {"None", "None"},
             {"true", true},
             {"1.5", 1.5},
             {"1e3", 1},
             {"2.5kg", 2.5},
             {"3000000000", 2147483647},
             {"-3000000000", -2147483648LL},
             {"-7", -7},
             {"0x10", 0},
             {"0x1.8p1", 3.0},
             {"0.1", 0.1},
             {".5", 0.5},
             {"1.0e-5", 1e-05},
             {"-0x1.ffffp10", -2047.984375},
             {"abc", "abc"},
             {"\"q\"", "\"q\""},
             {"'it''s'", "it's"},
         }) {
        Any const read = internal::parse_default_value(text);
        // The rows for none and for empty text expect an Any without an object, so there the
        // result must have none either; the other rows are compared by is_same.
        EXPECT_TRUE(object_of(value) ? is_same(read, value) : !object_of(read)) << text << " gave " << read;
    }
}
