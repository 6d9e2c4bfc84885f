#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/List.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/registry.h"

using namespace zelk;
using namespace zelk::test;
using testing::ElementsAre;

namespace {

class I_Shape : public virtual Any {
    ZELK_HANDLE(I_Shape)

    static inline constinit meta_method<Integer> const $area{"area"};

    Result<Integer> area() const { return internal::call_interface_method($area, *this); }
};

Class<I_Shape> const& I_Shape::getClass()
{
    return describe_once<I_Shape>(
        [](class_builder& shape) { shape.abstract().methods_abstract(abstract_method($area)); });
}

class Square : public virtual I_Shape {
    ZELK_HANDLE(Square)

    static inline constinit meta_field<Integer> const $_side{"_side", 0};

    int64_t side() const { return Integer::cast(fieldValue($_side)).unwrap().value(); }
};

Class<Square> const& Square::getClass()
{
    return describe_once<Square>([](class_builder& square) {
        square.module("shapes.flat")
            .extends<I_Shape>()
            .fields($_side, field("_marks").initializer([] { return List<String>(); }))
            .properties(property("side").field($_side))
            .override_methods<I_Shape>(method($area, [](Square const& self) { return self.side() * self.side(); }))
            .methods(abstract_method("__init__").writes($_side).defaults(1));
    });
}

class Ouroboros : public virtual Any {
    ZELK_HANDLE(Ouroboros)
};

Class<Ouroboros> const& Ouroboros::getClass()
{
    return describe_once<Ouroboros>([](class_builder& type) { type.extends<Ouroboros>(); });
}

/// A node whose fields are typed with its own class and with a class that leads back to it.
class Node : public virtual Any {
    ZELK_HANDLE(Node)
};

class Link : public virtual Any {
    ZELK_HANDLE(Link)
};

Class<Node> const& Node::getClass()
{
    return describe_once<Node>(
        [](class_builder& node) { node.fields(field("_next", Node::getType), field("_link", Link::getType)); });
}

Class<Link> const& Link::getClass()
{
    return describe_once<Link>([](class_builder& link) { link.fields(field("_node", Node::getType)); });
}

Class_Generic class_answering(char const* name, int answer, Class_Generic const& parent)
{
    class_builder type(name);
    type.extends(parent);
    if (parent.definedMethod("answer").has_value())
        type.override_methods(parent, abstract_method("answer").value(answer));
    else
        type.methods(abstract_method("answer").value(answer));
    return type.define().unwrap();
}

} // namespace

TEST(Description, ThreadsThatAskFirstGetOneClassInItsModule)
{
    ::test::run_together(6, [](int) {
        Any const square = Square::getClass()(3);
        EXPECT_EQ(I_Shape::cast(square).unwrap().area().unwrap(), 9);
        EXPECT_TRUE(same_object(find_module("shapes").unwrap().propertyValue("flat").propertyValue("Square"),
                                class_of(square)));
    });
}

TEST(Description, AFieldIsInitialisedChecksItsTypeAndTellsWatchers)
{
    Any const square = Square::getClass()();
    EXPECT_TRUE(is<List<String>>(square.fieldValue("_marks")));
    EXPECT_FALSE(same_object(square.fieldValue("_marks"), Square::getClass()().fieldValue("_marks")));

    Recorder recorder(square);
    EXPECT_TRUE(square.setPropertyValue("side", 4).has_value());
    EXPECT_THAT(error_message(square.setPropertyValue("side", "four")), testing::StartsWith("A value doesn't match"));
    EXPECT_EQ(square.boundMethod("area").unwrap()(), 16);
    EXPECT_THAT(recorder.take(), ElementsAre("2 _side", "5 side"));
}

TEST(Description, AnAbstractClassIsRefusedWithWhatItLacks)
{
    EXPECT_EQ(error_message(I_Shape::getClass()()),
              "[I_Shape] Unable to create instance of the abstract class, unimplemented methods:\n - area");
}

TEST(Description, ComingBackToItselfThrows)
{
    EXPECT_THAT(Ouroboros::getClass, testing::ThrowsMessage<std::runtime_error>(
                                         "Recursive call detected while initializing class: Ouroboros"));
}

TEST(Description, TheMoreDerivedOverrideWinsAndUnrelatedOnesConflict)
{
    auto const root = class_builder("Root").define().unwrap();
    auto const base = class_answering("Base", 1, root);
    auto const derived = class_answering("Derived", 2, base);
    auto const stranger = class_answering("Stranger", 3, root);

    EXPECT_EQ(call_method(class_builder("Both").extends(base).extends(derived).define().unwrap()(), "answer"), 2);
    EXPECT_EQ(error_message(class_builder("Torn").extends(base).extends(stranger).define()),
              "[Torn] Method 'answer' found in two parents - Stranger and Base, but not overridden.");

    // Methods meet as the same object or not at all; properties meet when they are equal.
    auto const answering = [](char const* name, int64_t value) {
        return class_builder(name).properties(property("size").value(value)).define().unwrap();
    };
    auto const one = answering("One", 1);
    auto const merged = class_builder("Ones").extends(one).extends(answering("AnotherOne", 1)).define();
    ASSERT_TRUE(merged.has_value()) << error_message(merged);
    EXPECT_EQ(merged.unwrap().definingClassOfProperty("size").unwrap(), one);
    EXPECT_EQ(error_message(class_builder("Mixed").extends(one).extends(answering("Two", 2)).define()),
              "[Mixed] Property 'size' found in two parents - Two and One, but not overridden.");
}

TEST(Description, AnExtensionReachesTheInstancesOfGrandchildren)
{
    auto const root = class_builder("Root").define().unwrap();
    auto const child = class_builder("Child").extends(root).define().unwrap();
    Any const instance = class_builder("Grandchild").extends(child).define().unwrap()();

    class_builder(root).properties(property("added").value(5)).define().unwrap();
    EXPECT_EQ(instance.propertyValue("added"), 5);
}

TEST(Description, AFieldWhoseClassIsUnderConstructionStaysEmpty)
{
    Any const node = Node::getClass()();
    EXPECT_TRUE(is<None>(node.fieldValue("_next"))) << node.fieldValue("_next");
    Any const link = node.fieldValue("_link").unwrap();
    ASSERT_TRUE(is<Link>(link)) << link;
    EXPECT_TRUE(is<None>(link.fieldValue("_node"))) << link.fieldValue("_node");

    // Made first, a link gets a node, and that node's own link stays empty.
    Any const outer = Link::getClass()();
    Any const inner = outer.fieldValue("_node").unwrap();
    ASSERT_TRUE(is<Node>(inner)) << inner;
    EXPECT_TRUE(is<None>(inner.fieldValue("_link")));
    EXPECT_TRUE(is<None>(inner.fieldValue("_next")));
}

TEST(Description, RacingInstantiationsGiveOneClass)
{
    auto const pair = class_builder("Pair<A, B>").define().unwrap();
    Any made[4];
    ::test::run_together(4, [&](int thread) { made[thread] = pair(String::getClass(), Option<Integer>::getType()); });
    for (Any const& type : made)
        EXPECT_TRUE(same_object(type, made[0]));
    EXPECT_EQ(error_message(pair(String::getClass())), "Parameters count mismatch: Pair.");
}
