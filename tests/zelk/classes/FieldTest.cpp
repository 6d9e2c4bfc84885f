#include "zelk/classes/Field.h"
#include "tests/zelk/support/testing.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/Type.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(FieldDescriptor, ANewOneHoldsNothing)
{
    Field const field;
    EXPECT_FALSE(field.type().has_value());
    EXPECT_EQ(field.doc(), "");
    EXPECT_FALSE(field.isPersistent() || field.isLocal() || field.isVersioned() || field.isIndexed());
    EXPECT_FALSE(field.initialValue().has_value() || field.initializer().has_value() || field.fixedIndex().has_value());
    EXPECT_EQ(field.annotations().length().unwrap(), 0);
    EXPECT_FALSE(same_object(field.annotations(), field.annotations()));
    EXPECT_FALSE(field.hasAnnotation("unit"));
    EXPECT_FALSE(object_of(field.annotationValue("unit")));

    // Only the shared true object counts.
    set_slot_value(field, Field::$_persistent.index, 1);
    EXPECT_FALSE(field.isPersistent());

    // The class declares its fields without types or first values, so a call of it gives a descriptor as empty.
    Any const called = Field::getClass()();
    ASSERT_TRUE(is<Field>(called));
    uint32_t index = 0;
    for (char const* name : {"_type", "_doc", "_persistent", "_local", "_versioned", "_indexed", "_initialValue",
                             "_annotations", "_initializer", "_fixedIndex"}) {
        EXPECT_FALSE(object_of(slot_value(called, index++))) << name;
        auto const declared = Field::getClass().definedField(meta_field_untyped(name)).unwrap();
        EXPECT_FALSE(declared.type().has_value() || declared.initialValue().has_value()) << name;
    }
}

TEST(FieldDescriptor, ATypeTextOrFunctionIsResolvedOnceAndAFailureIsDropped)
{
    Field const text;
    text.setType(String("Integer"));
    EXPECT_EQ(text.type().unwrap(), Integer::getType());
    EXPECT_TRUE(is<Type>(slot_value(text, Field::$_type.index)));

    Field const broken;
    broken.setType(String("Integer |"));
    EXPECT_FALSE(broken.type().has_value());
    EXPECT_FALSE(object_of(slot_value(broken, Field::$_type.index)));

    int calls = 0;
    Field const lazy;
    lazy.setType(I_Callable<Type>([&calls] { return ++calls, String::getType(); }));
    EXPECT_EQ(lazy.type().unwrap(), String::getType());
    EXPECT_EQ(lazy.type().unwrap(), String::getType());
    EXPECT_EQ(calls, 1);

    // A function that gives no Type is not called, and stays.
    Field const other;
    I_Callable_Generic const named = [] { return String("Integer"); };
    set_slot_value(other, Field::$_type.index, named);
    EXPECT_FALSE(other.type().has_value());
    EXPECT_TRUE(same_object(slot_value(other, Field::$_type.index), named));

    // A type set while the function runs is the one that stays.
    Field const racing;
    racing.setType(I_Callable<Type>([&racing] { return racing.setType(Integer::getType()), String::getType(); }));
    EXPECT_EQ(racing.type().unwrap(), String::getType());
    EXPECT_EQ(racing.type().unwrap(), Integer::getType());
}

TEST(FieldDescriptor, SettersAlwaysTellWatchersAndAnnotationsOnlyWhenTheyChange)
{
    Field const field;
    Recorder recorder(field);
    field.setPersistent(true);
    field.setPersistent(true);
    field.resetType();
    field.setFixedIndex(3);
    field.setAnnotation("", 1);
    field.removeAnnotation("unit");
    field.setAnnotation("unit", "cm");
    field.setAnnotation("unit", "cm");
    field.removeAnnotation("unit");
    EXPECT_THAT(recorder.take(), ElementsAre("5 persistent", "5 persistent", "5 type", "5 fixedIndex", "5 annotations",
                                             "5 annotations", "5 annotations"));
    EXPECT_TRUE(field.isPersistent());
    EXPECT_EQ(field.fixedIndex().unwrap(), 3);

    auto const copy = field.annotations();
    copy.set("added", 1);
    EXPECT_FALSE(field.hasAnnotation("added"));

    // A frozen map refuses a new value silently; a removal it refuses is told all the same.
    field.setAnnotation("unit", "cm");
    object_of(slot_value(field, Field::$_annotations.index))->freeze();
    recorder.take();
    field.setAnnotation("unit", "mm");
    field.removeAnnotation("unit");
    field.removeAnnotation("absent");
    EXPECT_THAT(recorder.take(), ElementsAre("5 annotations"));
    EXPECT_EQ(field.annotationValue("unit").unwrap(), "cm");
}

TEST(FieldDescriptor, AFrozenOneStillTakesSettersButNotItsFirstAnnotationOrResolvedType)
{
    Field const field;
    field.setType(String("Integer"));
    object_of(field)->freeze();
    Recorder recorder(field);
    field.setAnnotation("unit", "cm");
    field.setLocal(true);
    EXPECT_EQ(field.type().unwrap(), Integer::getType());
    EXPECT_TRUE(is<String>(slot_value(field, Field::$_type.index)));
    EXPECT_FALSE(field.hasAnnotation("unit"));
    EXPECT_THAT(recorder.take(), ElementsAre("5 local"));
}

TEST(FieldDescriptor, ScriptsReachEveryPropertyWithItsDocAndExamples)
{
    auto const type = Field::getClass();
    for (char const* name : {"doc", "annotations", "fixedIndex", "indexed", "initializer", "initialValue", "local",
                             "persistent", "versioned", "type"}) {
        auto const property = type.definedProperty(name);
        ASSERT_TRUE(property.has_value()) << name;
        EXPECT_FALSE(property.unwrap().doc().isEmpty()) << name;
        EXPECT_TRUE(property.unwrap().hasAnnotation(EXAMPLES_ANNOTATION)) << name;
    }
    auto const examples =
        HashMap_Generic::cast(type.definedProperty("versioned").unwrap().annotationValue(EXAMPLES_ANNOTATION).unwrap())
            .unwrap();
    EXPECT_THAT(String::cast(examples.get(language_name_cpp()).unwrap()).unwrap().toStdString(),
                testing::EndsWith(".versioned();"));

    Field const field;
    Recorder recorder(field);
    EXPECT_TRUE(field.setPropertyValue("initialValue", 5).has_value());
    EXPECT_EQ(field.initialValue().unwrap(), 5);
    EXPECT_TRUE(is<BadArgument>(field.setPropertyValue("initialValue", List<Any>())));
    EXPECT_TRUE(field.setPropertyValue("initialValue", Any()).has_value());
    EXPECT_FALSE(field.initialValue().has_value());
    EXPECT_TRUE(field.setPropertyValue("versioned", true).has_value());
    // A fixed index is an Integer, to which a script's text is coerced.
    EXPECT_TRUE(field.setPropertyValue("fixedIndex", "3").has_value());
    EXPECT_EQ(field.fixedIndex().unwrap(), 3);
    EXPECT_EQ(error_message(field.setPropertyValue("fixedIndex", "x")),
              "Expected argument of type 'Integer' but got ''x'' instead.\n");
    EXPECT_EQ(field.propertyValue("versioned"), true);
    EXPECT_EQ(call_method(field, "hasAnnotation", "unit"), false);
    EXPECT_THAT(recorder.take(), ElementsAre("5 initialValue", "5 initialValue", "5 versioned", "5 fixedIndex"));
}
