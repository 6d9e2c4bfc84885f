#include "tests/zelk/support/testing.h"
#include "zelk/callables/ConstantCallable.h"
#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Signature.h"
#include "zelk/collections/List.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/member_accessors.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_sequence.h"

using namespace zelk;
using namespace zelk::test;

namespace {

using Format = Signature::Format;

Integer add(Integer const& a, Integer const& b)
{
    return a.value() + b.value();
}

String repeat(String const& text, uint8_t count)
{
    return String(count, std::u16string_view(text).front());
}

internal::object_value_callable& object(Any const& callable)
{
    return internal::object_as<internal::object_value_callable>(callable);
}

/// A class whose name begins beyond ASCII.
class Eclair : public virtual Any {
    ZELK_HANDLE(Eclair)
};

} // namespace

Class<Eclair> const& Eclair::getClass()
{
    return describe_once<Eclair>([](class_builder& type) { type.name("Éclair"); });
}

TEST(CallableSignature, IsMadeFromTheNativeTypesWhenNoneIsGiven)
{
    I_Callable_Generic const sum = add;
    EXPECT_EQ(sum.signature().toString(), "( n1: Integer, n2: Integer ) -> Integer");
    I_Callable_Generic const square = [](Integer const& n) { return n; };
    EXPECT_EQ(square.signature().toString(), "( n: Integer ) -> Integer");
    // A ranged integer is named after its class, in lower case beyond ASCII too.
    I_Callable_Generic const twice = [](String const& text, uint8_t) { return text; };
    EXPECT_EQ(twice.signature().toString(), "( s1: String, uint81: UInt8 ) -> String");
    I_Callable_Generic const pastry = [](Eclair const&) {};
    EXPECT_EQ(pastry.signature().toString(), "( éclair: Éclair )");

    object(sum).set_declaring_context(Integer::getClass());
    EXPECT_EQ(sum.signature().toString(), "( self: Integer, n1: Integer ) -> Integer");
    object(sum).set_independent(true);
    EXPECT_EQ(sum.signature().toString(), "( n1: Integer, n2: Integer ) -> Integer");
}

TEST(CallableSignature, ReadsAStoredTextOnceWithTheNativeTypes)
{
    auto const function = method("repeat", repeat, "text, count = 3").defaults(2).to_method();
    Signature const signature = function.signature();
    EXPECT_EQ(signature.toString(Format::WITH_DEFAULTS), "( text: String, count: UInt8 = 2 ) -> String");
    EXPECT_TRUE(same_object(function.signature(), signature));
    EXPECT_EQ(error_message(function()),
              "Unable to call function 'repeat( text: String, count: UInt8 = 2 ) -> String' with 0 arguments");

    // A text that cannot be read leaves the text in place and answers the generated signature.
    auto const unreadable = method("repeat", repeat, "(text, count").to_method();
    EXPECT_EQ(unreadable.signature().toString(), "( s1: String, uint81: UInt8 ) -> String");
    EXPECT_TRUE(is<String>(object(unreadable).attribute(internal::object_value_callable::Attribute::SIGNATURE)));
}

TEST(CallableSignature, RefusesADeclarationThatDisagreesWithTheFunctionOnce)
{
    struct Case {
        char const* text;
        char const* message;
    };
    for (auto [text, message] : {
             Case{"(a: Integer, b: Integer) -> String", "add: Return type mismatch: <Type Integer> and <Type String>."},
             {"(a: Integer)", "add: Parameter count mismatch: extra parameters: Integer."},
             {"(a: Integer, b: Integer, c: Integer)", "add: Parameter count mismatch: missing parameters: Integer."},
             {"(a: Integer, b: String)", "add: Parameter type mismatch: <Type String> and <Type Integer>."},
         }) {
        auto const function = method("add", add, text).to_method();
        try {
            function.signature();
            ADD_FAILURE() << text << " was accepted";
        } catch (Error const& error) {
            EXPECT_EQ(error.message(), message) << text;
        }
        EXPECT_NO_THROW(function.signature()) << text;
        EXPECT_THAT(error_message(function(1, 2, 3)), testing::StartsWith("Unable to call function 'add(")) << text;
    }
    auto const member = method("add", add, "(a: Integer) -> Integer").to_method();
    object(member).set_declaring_context(Integer::getClass());
    try {
        member.signature();
        ADD_FAILURE() << "accepted";
    } catch (Error const& error) {
        EXPECT_EQ(error.message(), "[Integer::add]: Parameter count mismatch: extra parameters: Integer.");
    }
    // The count Error is worded with the stored signature, whatever the check said.
    auto const fresh = method("add", add, "(a: Integer)").to_method();
    EXPECT_EQ(error_message(fresh(1, 2, 3)), "Unable to call function 'add( a: Integer ) -> Integer' with 3 arguments");
}

TEST(CallableSignature, GivesNewDefaultsToTheSignatureItStoresInPlace)
{
    auto const function = method("add", add, "a, b").defaults(1).to_method();
    Signature const before = function.signature();
    Any const oldList = internal::slot_value(before, Signature::$_defs.index);
    object(function).set_defaults({5});
    // The Signature stays the stored one, and takes a new list of the new defaults; the old list is left as it was.
    EXPECT_TRUE(same_object(function.signature(), before));
    EXPECT_EQ(before.toString(Format::WITH_DEFAULTS), "( a: Integer, b: Integer = 5 ) -> Integer");
    Any const newList = internal::slot_value(before, Signature::$_defs.index);
    EXPECT_TRUE(is<List_Generic>(newList));
    EXPECT_FALSE(same_object(newList, oldList));
    ASSERT_EQ(internal::items_of(oldList).size(), 1u);
    EXPECT_EQ(internal::items_of(oldList)[0], 1);
    EXPECT_EQ(function(1), 6);

    // A Signature given to a callable with defaults is stored as a copy that carries them.
    Signature const given = Signature::fromString("(x: Integer, y: Integer = 9) -> Integer").unwrap();
    object(function).set_signature(given);
    EXPECT_EQ(given.toString(Format::WITH_DEFAULTS), "( x: Integer, y: Integer = 9 ) -> Integer");
    EXPECT_EQ(function.signature().toString(Format::WITH_DEFAULTS), "( x: Integer, y: Integer = 5 ) -> Integer");

    // Given to one without defaults, it is stored itself, and new defaults reach the caller's Signature.
    auto const plain = method("add", add).to_method();
    object(plain).set_signature(given);
    EXPECT_TRUE(same_object(plain.signature(), given));
    object(plain).set_defaults({7});
    EXPECT_EQ(given.toString(Format::WITH_DEFAULTS), "( x: Integer, y: Integer = 7 ) -> Integer");
    object(plain).set_defaults({});
    EXPECT_EQ(given.toString(Format::WITH_DEFAULTS), "( x: Integer, y: Integer ) -> Integer");
    EXPECT_EQ(plain(1, 2), 3);
}

TEST(CallableSignature, UsesAPackHintAsItIs)
{
    auto const count =
        method(
            "count", [](String const&, Ellipsis<Integer> const& rest) { return rest.length(); }, "name, rest...")
            .to_method();
    EXPECT_EQ(count.signature().toString(), "( name: String, rest...: Integer ) -> Int64");
    EXPECT_TRUE(count.signature().hasVariadicParameters());
}

TEST(CallableSignature, CountsTheParametersBetweenTheOuterParenthesesOfItsTextUntilTheTextIsRead)
{
    struct Case {
        char const* text;
        int32_t counted; ///< before the text is read: -1 when it has no '(' with a ')' after it
        int32_t read;    ///< once read, or -2 for a text that cannot be read, whose count stays as it was
    };
    Case const cases[] = {
        {"(a, b)", 2, 2},
        {"(a, b) -> Integer", 2, 2},
        {"( )", 0, 0},
        {"(a, b = 1, rest...: Any)", 3, 3},
        {"(a,)", 2, 2},
        {"f(a: Integer) -> String", 1, 1},
        {"(s = 'a,b)')", 1, 1},
        // Without parentheses the text does not say, though reading it takes it as a list.
        {"a, b", -1, 2},
        {"self, x", -1, 2},
        {"self", -1, 1},
        {"x", -1, 1},
        {"", -1, 0},
        {"name, rest...", -1, 2},
        {"a: HashMap<String, Integer>, b: String = 'x, (y'", -1, 2},
        // The count does not read the text: a parenthesis in quotes counts as one, and a text that reading refuses
        // has a count all the same.
        {"(a, b = ')'", 2, -2},
        {"(a: HashMap<String, Integer>, b: String = 'x, y', c) -> Integer", 3, -2},
        {"(a: Integer", -1, -2},
        {") a (", -1, -2},
    };

    // Each road stores the text as it is given; a builder takes an empty text for no signature at all.
    auto const constant = [](char const* text) -> Any {
        ConstantCallable_Generic const made = ConstantCallable_Generic::make(42);
        CppCallable_Generic::cast(made).unwrap().setSignature(String(text));
        return made;
    };
    auto const abstract = [](char const* text) -> Any {
        return *text ? Any(abstract_method("m", text).to_method()) : Any();
    };
    auto const declared = [](char const* text) -> Any {
        if (!*text)
            return {};
        auto const type = class_builder("Counted").abstract().methods_abstract(abstract_method("m", text)).define();
        return type.unwrap().definedAbstractMethod("m").unwrap();
    };
    auto const getter = [](char const* text) -> Any {
        Any made = internal::make_field_getter(internal::field_reference("_count"));
        object(made).set_attribute(internal::object_value_callable::Attribute::SIGNATURE, String(text));
        return made;
    };
    std::pair<char const*, Any (*)(char const*)> const roads[] = {{"constant", +constant},
                                                                  {"abstract method", +abstract},
                                                                  {"class's abstract method", +declared},
                                                                  {"field getter", +getter}};

    for (auto const& [road, make] : roads) {
        for (auto const& [text, counted, read] : cases) {
            Any const made = make(text);
            if (!internal::object_of(made))
                continue;
            I_Callable_Generic const callable = I_Callable_Generic::cast(made).unwrap();
            EXPECT_EQ(callable.parameterCount(), counted) << road << ": " << text;
            int64_t const shown = callable.signature().parameterCount();
            if (read >= 0) {
                EXPECT_EQ(shown, read) << road << ": " << text;
            }
            EXPECT_EQ(callable.parameterCount(), read >= 0 ? read : counted) << road << " once read: " << text;
        }
    }

    for (auto const& [text, counted, read] : cases) {
        if (!*text)
            continue;
        // A class counts the parameters of its "__init__", less the new instance when there are any.
        auto const made = class_builder("Made").methods(abstract_method("__init__", text).value(0)).define();
        ASSERT_TRUE(made.has_value()) << text << ": " << error_message(made);
        bool const independent = made.unwrap().definedMethod("__init__").unwrap().isIndependent();
        EXPECT_EQ(made.unwrap().parameterCount(), counted < 1 || independent ? counted : counted - 1) << text;

        // An independent override of a method that takes its object is refused where the count says so.
        auto const top = class_builder("Top").abstract().methods_abstract(abstract_method("m", text)).define();
        auto const mixed = class_builder("Mixed")
                               .extends(top.unwrap())
                               .override_methods(top.unwrap(), method("m", [] {}).independent())
                               .define();
        EXPECT_EQ(mixed.is_error(), counted >= 0) << text;
    }
    // The abstract "__init__" of Module does not say; the class, which caches no abstract method, counts none.
    EXPECT_EQ(Module::getClass().definedAbstractMethod("__init__").unwrap().parameterCount(), -1);
    EXPECT_EQ(Module::getClass().parameterCount(), 0);
}

TEST(CallableSignature, OfEveryMemberOfEveryBuiltInClassIsRead)
{
    std::vector<std::string> faults;
    int checked = 0;
    auto const check = [&](String const& owner, internal::member_key key, Any const& callable) {
        auto const* function = internal::object_if<internal::object_value_callable>(callable);
        if (!function)
            return;
        ++checked;
        std::string const where = owner.toStdString() + "." + String(key.name()).toStdString();
        try {
            function->signature();
        } catch (Error const& error) {
            faults.push_back(where + ": " + error.message().toStdString());
            return;
        }
        Any const stored = function->attribute(internal::object_value_callable::Attribute::SIGNATURE);
        if (is<String>(stored))
            faults.push_back(where + ": unread " + internal::unchecked_cast<String>(stored).toStdString());
    };
    for (Module const& module : modules()) {
        Any const classes = internal::slot_value(module, Module::$_classes.index);
        auto const* table = internal::object_if<internal::object_value_hash_map>(classes);
        if (!table)
            continue;
        for (Any const& value : table->values()) {
            auto& type = internal::object_as<internal::object_value_class>(value);
            for (auto const* members : {&type.members().methods.concrete, &type.members().properties.concrete}) {
                for (auto const& [key, member] : *members) {
                    check(type.name(), key, member.value);
                    check(type.name(), key, member.getter);
                    check(type.name(), key, member.setter);
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_THAT(faults, testing::IsEmpty());
}
