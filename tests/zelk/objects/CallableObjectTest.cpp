#include "tests/zelk/support/testing.h"
#include "zelk/callables/Signature.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/display.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/call.h"
#include "zelk/objects/object_value_callable_abstract.h"
#include "zelk/objects/object_value_callable_wrapper.h"
#include "zelk/types/None.h"

#include <functional>
#include <thread>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

namespace {

object_value_callable& callable(Any const& value)
{
    return object_as<object_value_callable>(value);
}

int64_t add(int64_t a, int64_t b)
{
    return a + b;
}

Any named_sum()
{
    Any sum = make_closure(&add);
    callable(sum).rename("sum");
    callable(sum).set_defaults({10});
    callable(sum).set_importance(PRIMARY_IMPORTANCE);
    return sum;
}

int64_t negate(int64_t a)
{
    return -a;
}

std::vector<std::string> texts_of(std::span<Any const> values)
{
    std::vector<std::string> texts;
    for (Any const& value : values)
        texts.push_back(display(value).toStdString());
    return texts;
}

} // namespace

TEST(CallableWrapper, HasAttributesOfItsOwnAndCallsAsTheWrappedOne)
{
    Any const sum = named_sum();
    callable(sum).set_declaring_context(find_module("zelk").unwrap());
    Any const wrapper = create_function_wrapper(callable(sum));
    EXPECT_EQ(callable(wrapper).name(), "sum");
    EXPECT_EQ(callable(wrapper).importance(), DEFAULT_IMPORTANCE);
    EXPECT_FALSE(object_of(callable(wrapper).declaring_context()));

    callable(wrapper).rename("total");
    callable(wrapper).set_defaults({100});
    EXPECT_EQ(callable(sum).name(), "sum");
    // The wrapped callable completes a short call, from its own defaults, and words its own refusals.
    EXPECT_EQ(call_with(wrapper, 1), 11);
    EXPECT_THAT(error_message(call_with(wrapper)), testing::HasSubstr("'sum("));
    EXPECT_EQ(callable(wrapper).parameter_count(), 2);
    EXPECT_TRUE(callable(wrapper).is_same(callable(sum)));
}

TEST(CallableWrapper, SharesTheStoredSignatureWhoseDefaultsEitherReplaces)
{
    Any const sum = make_closure(&add);
    callable(sum).set_signature(String("(a: Integer, b: Integer) -> Integer"));
    Signature const shared = callable(sum).signature();
    Any const wrapper = create_function_wrapper(callable(sum));
    EXPECT_TRUE(same_object(callable(wrapper).signature_stored(), shared));

    auto const shown = [](Any const& function) {
        return callable(function).signature().toString(Signature::Format::WITH_DEFAULTS).toStdString();
    };
    callable(wrapper).set_defaults({4});
    EXPECT_EQ(shown(sum), "( a: Integer, b: Integer = 4 ) -> Integer");
    EXPECT_EQ(shown(wrapper), shown(sum));
    callable(sum).set_defaults({5});
    EXPECT_EQ(shown(wrapper), "( a: Integer, b: Integer = 5 ) -> Integer");
    EXPECT_TRUE(same_object(callable(wrapper).signature_stored(), shared));
    EXPECT_TRUE(same_object(callable(sum).signature_stored(), shared));
    // Calls still take the wrapped callable's own defaults.
    EXPECT_EQ(call_with(wrapper, 1), 6);
}

TEST(CallableWrapper, KeepsItsTargetAlive)
{
    Any wrapper = create_function_wrapper(callable(named_sum()));
    Any const clone = callable(wrapper).clone();
    wrapper = {};
    EXPECT_EQ(call_with(clone, 1, 2), 3);
    EXPECT_EQ(callable(clone).name(), "sum");
}

TEST(CallableAttributes, EachSetterChangesOnlyItsOwnAttribute)
{
    Any const sum = make_closure(&add);
    auto& function = callable(sum);
    function.set_doc("Adds.");
    function.set_code("a + b");
    function.rename_unsafe(String("sum"));
    EXPECT_EQ(function.doc(), "Adds.");
    EXPECT_EQ(function.code(), "a + b");
    EXPECT_EQ(function.name(), "sum");

    // The unchecked setters store any object: a doc of none reads as none.
    function.set_doc_unsafe(None());
    EXPECT_TRUE(is<None>(function.doc()));
    EXPECT_EQ(function.code(), "a + b");

    String const text = "(a: Integer, b: Integer) -> Integer";
    function.set_signature_stored_unsafe(text);
    EXPECT_TRUE(same_object(function.signature_stored(), text));
    Signature const resolved = function.signature();
    EXPECT_TRUE(same_object(function.signature_stored(), resolved));
}

TEST(CallableAttributes, TheFirstAttributesThatThreadsSetAtOnceOnACallableThatHadNoneAreAllKept)
{
    for (int round = 0; round < 50; ++round) {
        Any const sum = make_closure(&add);
        auto& function = callable(sum);
        EXPECT_FALSE(object_of(function.doc()));
        EXPECT_TRUE(function.defaults_unsafe().empty());
        EXPECT_FALSE(function.has_annotation("first"));
        Any const other = make_closure(&add);
        auto& fresh = callable(other);
        std::thread threads[] = {
            std::thread([&] { fresh.rename(String("sum")); }),
            std::thread([&] { fresh.set_doc("Adds."); }),
            std::thread([&] { fresh.set_annotation("unit", String("cm")); }),
        };
        fresh.set_defaults({2});
        for (std::thread& each : threads)
            each.join();
        EXPECT_EQ(fresh.name(), "sum");
        EXPECT_EQ(fresh.doc(), "Adds.");
        EXPECT_EQ(fresh.annotation_value("unit"), "cm");
        EXPECT_EQ(fresh.defaults_count(), 1u);
    }
}

TEST(CallableAttributes, ACallableLetsGoOfEachAttributeWhenItDiesOrItsContentsGo)
{
    struct Case {
        char const* attribute;
        std::function<void(object_value_callable&, String const&)> set;
    };
    Case const cases[] = {
        {"doc", [](object_value_callable& function, String const& held) { function.set_doc(held); }},
        {"name", [](object_value_callable& function, String const& held) { function.rename(held); }},
        {"code", [](object_value_callable& function, String const& held) { function.set_code(held); }},
        {"signature",
         [](object_value_callable& function, String const& held) { function.set_signature_stored_unsafe(held); }},
        {"defaults", [](object_value_callable& function, String const& held) { function.set_defaults({held}); }},
        {"annotation",
         [](object_value_callable& function, String const& held) { function.set_annotation("held", held); }},
    };
    for (Case const& each : cases)
        expect_let_go_at_the_end(
            [&each](Any& sum) {
                String held(std::string("a text that only the attribute holds besides this test"));
                sum = make_closure(&add);
                each.set(callable(sum), held);
                return held;
            },
            each.attribute);
    // A clone takes the attributes over, and lets go of them as its source does.
    for (Case const& each : cases)
        expect_let_go_at_the_end(
            [&each](Any& copy) {
                String held(std::string("a text that only the attribute holds besides this test"));
                Any const source = make_closure(&add);
                each.set(callable(source), held);
                copy = callable(source).clone();
                return held;
            },
            std::string(each.attribute) + " of a clone");
}

TEST(CallableAttributes, OnlyTheFullDefaultsSetterReachesTheStoredSignature)
{
    Any const sum = make_closure(&add);
    auto& function = callable(sum);
    function.set_signature(String("(a: Integer, b: Integer) -> Integer"));
    Signature const stored = function.signature();

    function.set_defaults_raw({1});
    EXPECT_EQ(texts_of(function.defaults_unsafe()), std::vector<std::string>{"1"});
    EXPECT_TRUE(same_object(function.signature_stored(), stored));
    EXPECT_EQ(call_with(sum, 5), 6);

    function.set_defaults_unsafe({2});
    EXPECT_EQ(texts_of(function.defaults_unsafe()), std::vector<std::string>{"2"});
    EXPECT_TRUE(same_object(function.signature_stored(), stored));

    function.set_defaults({3});
    EXPECT_TRUE(same_object(function.signature_stored(), stored));
    EXPECT_EQ(stored.toString(Signature::Format::WITH_DEFAULTS), "( a: Integer, b: Integer = 3 ) -> Integer");
}

TEST(CallableAttributes, AnAbstractFunctionTakesItsResultTypeFromItsSignature)
{
    struct Case {
        char const* signature;
        bool declared;
        char const* result;
    };
    for (auto const& [signature, declared, result] :
         {Case{"", false, "Any"}, Case{"( self ) -> String", false, "String"},
          Case{"( self ) -> @Self", true, "Integer"}}) {
        Any const abstract = adopt(new object_value_callable_abstract(Any::descriptor));
        if (*signature)
            callable(abstract).set_signature(String(signature));
        if (declared)
            callable(abstract).set_declaring_context(Integer::getClass());
        EXPECT_EQ(callable(abstract).result_type().name(), result) << signature;
    }
}

TEST(CallableAttributes, OnlyAClosureGivesTheAddressOfItsTarget)
{
    Any const sum = make_closure(&add);
    EXPECT_EQ(callable(sum).as_pointer(), reinterpret_cast<void const*>(&add));
    EXPECT_NE(callable(make_closure(&negate)).as_pointer(), callable(sum).as_pointer());
    EXPECT_NE(callable(make_closure([](int64_t a) { return a; })).as_pointer(), nullptr);
    EXPECT_EQ(callable(create_function_wrapper(callable(sum))).as_pointer(), nullptr);
    EXPECT_EQ(callable(adopt(new object_value_callable_abstract(Any::descriptor))).as_pointer(), nullptr);
}

TEST(CallableAttributes, AnAbstractFunctionCountsTheParametersOfItsTextWithoutReadingIt)
{
    for (auto [text, count] : {std::pair{"", -1},
                               {"( ) -> None", 0},
                               {"(a)", 1},
                               {"no parentheses", -1},
                               {"(a = ')', b", 1},
                               {") a (", -1},
                               {"(a: HashMap<String, Integer>, b: String = 'x, y', c) -> Integer", 3}}) {
        Any const abstract = adopt(new object_value_callable_abstract(Any::descriptor));
        if (*text)
            callable(abstract).set_signature_stored_unsafe(String(text));
        EXPECT_EQ(callable(abstract).parameter_count(), count) << text;
    }

    Any const abstract = adopt(new object_value_callable_abstract(Any::descriptor));
    callable(abstract).set_signature_stored_unsafe(String("(a, b)"));
    callable(abstract).set_defaults_raw({1, 2, 3});
    EXPECT_EQ(callable(abstract).required_parameter_count(), 0u);
    callable(abstract).set_defaults_raw({1});
    EXPECT_EQ(callable(abstract).required_parameter_count(), 1u);
}

TEST(CallableAttributes, ACloneSharesTheStoredSignatureButNotTheImportanceOrTheDeclaringContext)
{
    Any const negation = make_closure(&negate);
    Module const context = get_module("callable_tests.clone_context").unwrap();
    callable(negation).set_declaring_context(context);
    callable(negation).set_importance(PRIMARY_IMPORTANCE);
    Signature const stored = callable(make_closure(&negate)).signature();
    callable(negation).set_signature(stored);
    Any const clone = callable(negation).clone();

    EXPECT_TRUE(same_object(callable(clone).signature(), stored));
    EXPECT_EQ(callable(clone).importance(), DEFAULT_IMPORTANCE);
    EXPECT_FALSE(same_object(callable(clone).declaring_context(), context));
    EXPECT_TRUE(same_object(callable(negation).declaring_context(), context));
    EXPECT_EQ(call_with(clone, 4), -4);
}
