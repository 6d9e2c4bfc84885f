/*
 * Defines small classes from entry lists and checks what the methods_inherit and
 * properties_inherit entries take over from a parent class. Each test creates its own Parent,
 * passes `define` an extends entry followed by the entry under test, and inspects the class or the
 * error that comes back. An inherit entry names its member by a plain string or by a pair of name
 * and carrier; the carrier supplies doc and importance, while the parent supplies the behaviour.
 * Object identity is compared as well as values, so that a member shared with the parent would be
 * noticed.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/List.h"
#include "zelk/definitions/DefClassEntries.h"
#include "zelk/definitions/define_class.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

namespace {

using Kind = DefClassEntries;

// Puts the name first and the entries after it in the given order, which is the list layout passed
// to defclass_impl. The Result is returned without unwrapping, because the refusal test needs the
// error itself.
Result<Class_Generic> define(std::string_view name, std::initializer_list<Any> entries)
{
    List<Any> definition;
    definition.append(String(name));
    for (Any const& item : entries)
        definition.append(item);
    return defclass_impl(definition);
}

/// A class with a method "greet" and a property "size", each documented, important and annotated.
struct Parent {
    // The values are picked to be recognisable later: calling greet gives 7, size reads the
    // default 3 of `_size`, and greet has importance 40. The property sets no importance, so it
    // shows what a copy does with the default.
    Class_Generic type =
        class_builder("InheritParent")
            .fields(field("_size").default_value(3))
            .methods(method("greet", [](Any const&) { return int64_t{7}; })
                         .doc("Greets.")
                         .importance(40)
                         .annotation("origin", String("parent")))
            .properties(property("size").reads("_size").doc("The size.").annotation("origin", String("parent")))
            .define()
            .unwrap();

    // Looks the method up in the class on each call, so a check made after changing an heir sees
    // the parent's current state rather than an earlier result.
    I_Callable_Generic greet() const { return type.definedMethod("greet").unwrap(); }
    Property size() const { return type.definedProperty("size").unwrap(); }
};

// Builds the (name, value) tuple in which an inherit entry receives a carrier along with the
// member's name.
Any pair(std::string_view name, Any const& value)
{
    return make_tuple_of({String(name), value});
}

String doc_of(Any const& value)
{
    return I_HasDoc::cast(value).unwrap().doc();
}

// Unwraps both the cast and the lookup, so a missing annotation fails here and is not mistaken for
// a different value.
Any annotation_of(Any const& value, std::string_view name)
{
    return I_HasAnnotations::cast(value).unwrap().annotationValue(String(name)).unwrap();
}

} // namespace

TEST(MethodsInherit, TakesOverACopyThatLeavesTheParentsMethodAlone)
{
    Parent const parent;
    // The carrier's function returns 0 and the parent's returns 7, so the result of a call tells
    // which of the two functions runs.
    auto const carrier =
        method("greet", [](Any const&) { return int64_t{0}; }).doc("Greets from the child.").importance(50).to_method();
    auto const plain = define("PlainHeir", {definition_entry(Kind::extends, {parent.type}),
                                            definition_entry(Kind::methods_inherit, {parent.type, String("greet")})})
                           .unwrap();
    auto const carried =
        define("CarriedHeir", {definition_entry(Kind::extends, {parent.type}),
                               definition_entry(Kind::methods_inherit, {parent.type, pair("greet", carrier)})})
            .unwrap();

    // Without a carrier, the heir gets a separate method object with the parent's doc, importance
    // and annotation.
    auto const copy = plain.definedMethod("greet").unwrap();
    EXPECT_NE(object_of(copy), object_of(parent.greet()));
    EXPECT_EQ(doc_of(copy), "Greets.");
    EXPECT_EQ(copy.importance(), 40);
    // The copy still names the parent as its declaring context, although it was looked up in the
    // heir.
    EXPECT_EQ(object_of(copy.declaringContext()), object_of(parent.type));
    EXPECT_EQ(annotation_of(copy, "origin"), String("parent"));
    EXPECT_EQ(call_method(plain(), "greet"), 7);

    auto const changed = carried.definedMethod("greet").unwrap();
    EXPECT_EQ(doc_of(changed), "Greets from the child.");
    EXPECT_EQ(changed.importance(), 50);
    // Doc and importance came from the carrier, but the function did not: the call gives the
    // parent's 7 and not the carrier's 0.
    EXPECT_EQ(call_method(carried(), "greet"), 7);

    // Writes to the heir's method first and reads the parent's afterwards. If the two shared their
    // annotations, the parent's origin would now read "child".
    I_HasAnnotations::cast(changed).unwrap().setAnnotation("origin", String("child"));
    EXPECT_EQ(doc_of(parent.greet()), "Greets.");
    EXPECT_EQ(parent.greet().importance(), 40);
    EXPECT_EQ(annotation_of(parent.greet(), "origin"), String("parent"));
    EXPECT_EQ(object_of(parent.greet().declaringContext()), object_of(parent.type));
}

TEST(PropertiesInherit, TakesOverACloneWithTheCarriersDocAndImportance)
{
    Parent const parent;
    // The carrier reads no field and has its own origin annotation, so a value or annotation taken
    // from it by mistake would differ from the parent's.
    auto const carrier =
        property("size").doc("The child's size.").importance(50).annotation("origin", String("carrier")).build();
    auto const plain =
        define("PlainPropertyHeir", {definition_entry(Kind::extends, {parent.type}),
                                     definition_entry(Kind::properties_inherit, {parent.type, String("size")})})
            .unwrap();
    auto const carried = define("CarriedPropertyHeir",
                                {definition_entry(Kind::extends, {parent.type}),
                                 definition_entry(Kind::properties_inherit, {parent.type, pair("size", carrier)})})
                             .unwrap();

    auto const copy = plain.definedProperty("size").unwrap();
    EXPECT_NE(object_of(copy), object_of(parent.size()));
    EXPECT_EQ(copy.doc(), "The size.");
    EXPECT_EQ(copy.importance(), Importance::DEFAULT);
    EXPECT_EQ(copy.annotationValue("origin").unwrap(), String("parent"));
    // The instance belongs to the heir, which declares no field itself; the 3 is the default of
    // the parent's `_size`, reached through the copied property.
    EXPECT_EQ(plain().propertyValue("size"), 3);

    auto const changed = carried.definedProperty("size").unwrap();
    EXPECT_EQ(changed.doc(), "The child's size.");
    // The carrier was given the number 50, and the property reports it as Importance::ESSENTIAL.
    EXPECT_EQ(changed.importance(), Importance::ESSENTIAL);
    // The parent's annotation stays in place even though the carrier has one under the same key.
    EXPECT_EQ(changed.annotationValue("origin").unwrap(), String("parent"));
    EXPECT_EQ(carried().propertyValue("size"), 3);

    EXPECT_EQ(parent.size().doc(), "The size.");
    EXPECT_EQ(parent.size().importance(), Importance::DEFAULT);
    // The copy's annotations are its own.
    copy.setAnnotation("origin", String("heir"));
    EXPECT_EQ(parent.size().annotationValue("origin").unwrap(), String("parent"));
    EXPECT_EQ(copy.annotationValue("origin").unwrap(), String("heir"));
}

TEST(InheritEntries, RefuseWhatTheParentDoesNotHaveOrWhatNamesNothing)
{
    Parent const parent;
    // A real callable whose name is empty, to show that the name is checked and not just the type
    // of the item.
    Any const unnamed = method("", [](Any const&) { return int64_t{0}; }).to_method();
    struct Case {
        Any entry;
        char const* message;
    };
    // For methods, an empty string, the number 4 and a callable without a name all count as
    // anonymous, whereas 'wave' is a usable name and fails at the lookup in the parent. For
    // properties, both a plain 4 and the pair ('size',4) are refused as no property: a name the
    // parent knows does not make up for a carrier of the wrong type. The entries of kind
    // `properties` show the same name check with their own prefix in the message.
    Case const cases[] = {
        {definition_entry(Kind::methods_inherit, {String("greet")}),
         "[Heir::methods_inherit] Invalid 'methods_inherit' entry."},
        {definition_entry(Kind::methods_inherit, {parent.type, String("")}),
         "[Heir::methods_inherit] Expected non-anonymous function."},
        {definition_entry(Kind::methods_inherit, {parent.type, Integer(4)}),
         "[Heir::methods_inherit] Expected non-anonymous function."},
        {definition_entry(Kind::methods_inherit, {parent.type, unnamed}),
         "[Heir::methods_inherit] Expected non-anonymous function."},
        {definition_entry(Kind::methods_inherit, {parent.type, String("wave")}),
         "[Heir::methods_inherit] Method 'wave' not found in parent class 'InheritParent'."},
        {definition_entry(Kind::properties, {pair("", Integer(4))}),
         "[Heir::properties] Expected non-empty name of a property."},
        {definition_entry(Kind::properties, {pair("width", Integer(4))}),
         "[Heir::properties] Invalid entry: ('width',4)."},
        {definition_entry(Kind::properties_inherit, {String("size")}), "[Heir::properties_inherit] Invalid entry."},
        {definition_entry(Kind::properties_inherit, {parent.type, String("")}),
         "[Heir::properties_inherit] Expected non-empty name of a property."},
        {definition_entry(Kind::properties_inherit, {parent.type, Integer(4)}),
         "[Heir::properties_inherit] Expected property but found: 4."},
        {definition_entry(Kind::properties_inherit, {parent.type, pair("size", Integer(4))}),
         "[Heir::properties_inherit] Expected property but found: ('size',4)."},
        {definition_entry(Kind::properties_inherit, {parent.type, String("width")}),
         "[Heir::properties_inherit] Property 'width' not found in parent class 'InheritParent'."},
    };
    for (auto const& [given, message] : cases) {
        // The extends entry is valid in every round, so the refusal comes from the given entry.
        // The class name "Heir" is what the messages show in their brackets.
        auto const refused = define("Heir", {definition_entry(Kind::extends, {parent.type}), given});
        // The assertion ends the test at a case that was accepted, because the cast to Error below
        // would have nothing to unwrap.
        ASSERT_TRUE(is<Error>(refused)) << message;
        EXPECT_EQ(Error::cast(refused).unwrap().message(), message);
    }
}
