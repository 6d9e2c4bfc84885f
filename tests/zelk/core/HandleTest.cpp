#include "tests/zelk/support/testing.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/Computed.h"
#include "zelk/internal/object_value_weak_ref.h"
#include "zelk/modules/method_access.h"

using namespace zelk;
using namespace zelk::test;
using internal::object_of;

namespace {

class Branch;
using Tree = Union<None, Integer, String, Branch>;

/// A handle that derives from a list of a union that names it.
class Branch : public List<Tree> {
    ZELK_HANDLE(Branch)
};

Class<Branch> const& Branch::getClass()
{
    return describe_once<Branch>([](class_builder&) {});
}

Result<Integer> doubled(Result<Integer> const& number)
{
    return ZELK_TRY(number).value() * 2;
}

} // namespace

TEST(Handle, ViewsOfItsInterfacesShareOneReference)
{
    List<String> list{"a"};
    I_Sequence<String> const& sequence = list;
    I_Cloneable const& cloneable = list;
    EXPECT_TRUE(same_object(sequence, cloneable));
    EXPECT_EQ(object_of(list)->strong_count(), 1u);

    List<String> other;
    Any const original = list;
    other = std::move(list);
    EXPECT_TRUE(same_object(other, original));
    EXPECT_EQ(list.length(), 0);
    EXPECT_EQ(object_of(original)->strong_count(), 2u);
}

TEST(Handle, CommonValuesAreSharedAndImmortal)
{
    for (auto const& [a, b] :
         {std::pair<Any, Any>{255, 255ULL}, {-128, int8_t{-128}}, {0.0, -0.0}, {"", u""}, {true, Boolean(true)}}) {
        EXPECT_TRUE(same_object(a, b)) << a;
        EXPECT_TRUE(object_of(a)->is_static()) << a;
    }
    EXPECT_FALSE(same_object(256, 256));
}

TEST(Handle, CastsLookThroughComputedValuesWeakReferencesAndPrototypes)
{
    Any const text = "text";
    Any const heir = 1000;
    object_of(heir)->set_prototype(text);
    for (Any const& value : {text, lazy(text), internal::make_weak_ref(text), lazy(lazy(heir))})
        EXPECT_TRUE(same_object(String::cast(value), text));
    EXPECT_FALSE(String::cast(5));
}

TEST(Handle, AWalkEndsOnACycleOfPrototypes)
{
    Any const start = 1000, a = 1001, b = 1002;
    object_of(start)->set_prototype(a);
    object_of(a)->set_prototype(b);
    object_of(b)->set_prototype(a);
    EXPECT_FALSE(String::cast(start));
    EXPECT_THAT(error_message(start.propertyValue("missing")), testing::StartsWith("The property 'missing' not found"));
    EXPECT_EQ(error_message(call_method(start, "missing")), "Integer: Method not found: missing");
    object_of(b)->set_prototype({});
}

TEST(Handle, ATypedCastChecksTheTypeArguments)
{
    List<Integer> const numbers{1, 2};
    EXPECT_TRUE(is<List<Integer>>(numbers));
    EXPECT_TRUE(is<I_Sequence<Any>>(numbers));
    EXPECT_FALSE(is<List<String>>(numbers));
    EXPECT_TRUE(I_Iterable<Integer>::getType().matches(numbers));
    EXPECT_EQ((HashMap<String, List<Integer>>::getType().name()), "HashMap<String, List<Integer>>");
    EXPECT_EQ(error_message(numbers.append("three")), "[List<Integer>::append] Invalid item: three.");
}

TEST(Union, MayNameAHandleThatIsMadeOfIt)
{
    static_assert(sizeof(Tree) == sizeof(void*));
    List<Tree> const trees{1, "two", Tree()};
    EXPECT_EQ(trees.at(1).unwrap(), "two");
    EXPECT_TRUE(trees.append(Branch::getClass()()).has_value());
    EXPECT_TRUE(trees.append(2.5).is_error());
}

TEST(Result, WaitsForItsValueAndPassesErrorsOn)
{
    EXPECT_EQ(doubled(21).unwrap(), 42);
    EXPECT_EQ(doubled(internal::result_cast<Integer>(lazy(lazy(4)))).unwrap(), 8);
    EXPECT_EQ(error_message(doubled(Error("no"))), "no");
    EXPECT_EQ(doubled(Error("no")).unwrap_or(7), 7);
    EXPECT_THROW(doubled(Error("no")).unwrap(), Error);
    EXPECT_EQ(error_message(internal::result_cast<Integer>(lazy("x"))),
              "[Result<Integer>] Unable to cast the source object: 'x'.\n");
    EXPECT_THROW(Option<String>().unwrap(), internal::bad_option_access);
}

TEST(Option, AMissingOrWrongValueThrowsNamingTheTypeAndWhatWasThere)
{
    auto const message = [](auto const& read) -> std::string {
        try {
            read();
        } catch (internal::bad_option_access const& refusal) {
            return refusal.what();
        }
        return "nothing thrown";
    };
    EXPECT_EQ(message([] { Option<String>().unwrap(); }), "[Option<String>] Bad option access.");
    EXPECT_EQ(message([] { internal::integer_value_of(String("x")); }),
              "[Option<Integer>] Bad option access. Value: 'x'");
}
