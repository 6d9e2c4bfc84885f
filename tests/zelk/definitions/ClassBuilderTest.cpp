/*
 * These tests build classes through the fluent builder and compare them with what the raw
 * definition list gives. The builder collects entries in a list that its copies share, and define
 * turns that list into a class whose members are then read back and used on instances. The example
 * texts of a class are checked as well, with the shared language names they are stored under.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/classes/Field.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/definitions/DefClassEntries.h"
#include "zelk/definitions/define_class.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/language_names.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/values/Integer.h"

#include <sstream>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

namespace {

int64_t doubled(Any const& self)
{
    // Each unwrap relies on its step having succeeded, so an instance needs a "_size" field that
    // holds an Integer; a size of 4 gives 8.
    return 2 * Integer::cast(self.fieldValue("_size").unwrap()).unwrap().value();
}

} // namespace

TEST(ClassBuilder, WritesTheSameClassAsARawDefinition)
{
    auto const built = class_builder("Built")
                           .doc("  Something with a size.  ")
                           .example_cpp("Built()")
                           .fields(field("_size", Integer::getType))
                           .methods(method("doubled", doubled, "self"))
                           .properties(property("size").field("_size"))
                           .define()
                           .unwrap();

    // A raw definition is positional at the start: the class name, then the doc text. Entries
    // tagged with their kind follow.
    List<Any> raw;
    raw.append(String("Raw"));
    raw.append(String("  Something with a size.  "));
    raw.append(definition_entry(DefClassEntries::example, {String("C++"), String("Built()")}));
    Field const size;
    size.setType(Integer::getType());
    // A field goes in as a pair of its name and its Field object, which is what the builder's
    // field call stands for.
    raw.append(definition_entry(DefClassEntries::fields, {make_tuple_of({String("_size"), size})}));
    raw.append(definition_entry(DefClassEntries::methods, {zelk::method("doubled", doubled, "self").to_method()}));
    raw.append(definition_entry(DefClassEntries::properties,
                                {make_tuple_of({String("size"), property("size").field("_size").build()})}));
    auto const written = defclass_impl(raw).unwrap();

    for (Class_Generic const& type : {built, written}) {
        // The doc was given with two spaces on either side, and both ways of defining trim them.
        EXPECT_EQ(type.doc(), "Something with a size.");
        EXPECT_EQ(text_keys_of(type.definedFields()), std::vector<std::string>{"_size"});
        EXPECT_EQ(text_keys_of(type.definedProperties()), text_keys_of(built.definedProperties()));
        EXPECT_EQ(text_keys_of(type.definedMethods()), text_keys_of(built.definedMethods()));
        EXPECT_TRUE(type.hasAnnotation(EXAMPLES_ANNOTATION));
        EXPECT_EQ(type.definedField("_size").unwrap().type().unwrap(), Integer::getType());

        Any const instance = type();
        // No default was given, so the field starts from its Integer type, as 0.
        EXPECT_EQ(instance.fieldValue("_size"), 0);
        EXPECT_TRUE(instance.setPropertyValue("size", 4).has_value());
        EXPECT_EQ(call_method(instance, "doubled"), 8);
        // The property writes to a field typed as Integer, so a text is refused with an error
        // value.
        EXPECT_TRUE(is<Error>(instance.setPropertyValue("size", "four")));
    }
}

TEST(ClassBuilder, NamesTheLanguagesOfExamplesWithSharedTexts)
{
    for (auto const& [name, text] : {std::pair{language_name_cpp(), "C++"},
                                     {language_name_js(), "JavaScript"},
                                     {language_name_python(), "Python"}}) {
        EXPECT_EQ(name, text);
        EXPECT_TRUE(object_of(name)->is_static()) << text;
    }
    // One example text is filed under two languages, so the map has two keys with equal values.
    auto const built = class_builder("Shown").example_js_py("new Shown()").define().unwrap();
    auto const examples = HashMap_Generic::cast(built.annotationValue(EXAMPLES_ANNOTATION).unwrap()).unwrap();
    std::ostringstream shown;
    shown << examples;
    EXPECT_EQ(shown.str(), "<HashMap<String, String> {'JavaScript':'new Shown()','Python':'new Shown()'}>");
}

TEST(ClassBuilder, ACopyWritesIntoTheSameDefinition)
{
    class_builder source("Copied");
    source.doc("Both write here.");
    // Copying a builder copies a handle: both now append to one list.
    class_builder copy = source;
    copy.fields(field("_size", Integer::getType));
    source.methods(method("doubled", doubled, "self"));
    class_builder assigned("Other");
    // Assignment drops the definition begun as "Other" and joins the shared one.
    assigned = copy;
    assigned.example_cpp("Copied()");

    for (class_builder const* builder : {&source, &copy, &assigned})
        EXPECT_EQ(builder->definition().length(), 5);
    auto const type = copy.define().unwrap();
    EXPECT_EQ(type.name(), "Copied");
    EXPECT_EQ(type.doc(), "Both write here.");
    EXPECT_TRUE(type.hasAnnotation(EXAMPLES_ANNOTATION));
    EXPECT_EQ(call_method(type(), "doubled"), 0);

    // What goes beside the definition is the builder's own.
    copy.name("Renamed");
    // Renaming the copy must leave the first item of the shared list alone, so the source still
    // reads "Copied".
    EXPECT_EQ(borrow<String>(source.definition()[0])->toStdString(), "Copied");
}
