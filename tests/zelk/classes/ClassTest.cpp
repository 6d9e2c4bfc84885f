/*
 * Defines small classes at run time with class_builder and checks what the class objects then
 * report: their place in a hierarchy, where members come from, how instances are made or refused,
 * coercion, generics, and the members that the class of classes offers by name. Failures come back
 * as values, so a check either unwraps an answer that must succeed or compares the text of its
 * error. A parent must be defined before its child, because extends takes the finished class.
 * Several tests change a class after it has been used, and there the order of the steps is what is
 * being tested.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Field.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/definitions/DefClassEntries.h"
#include "zelk/definitions/define_class.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/logging/Logger.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/Generic.h"
#include "zelk/values/Integer.h"

#include <functional>
#include <thread>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// The order of the sequence is kept, so ElementsAre checks order as well as content. An entry
// without an object is caught by object_of before its name is asked for, and then shows up as
// "<empty>" in a failed match.
std::vector<std::string> names_of(I_Sequence<Class_Generic> const& classes)
{
    std::vector<std::string> names;
    for (Class_Generic const& type : classes)
        names.push_back(object_of(type) ? type.name().toStdString() : "<empty>");
    return names;
}

// Writes a lookup that found nothing as "none", so that hits and misses can be compared in the
// same way, without an unwrap that could fail.
std::string name_of(Option<Class_Generic> const& type)
{
    return type ? type.unwrap().name().toStdString() : "none";
}

/// "I" declares "m" abstract; "Base" implements it and adds "n", "p" and the field "_f"; "A" overrides "m"; "B" deletes
/// "n"; "C" names "A" then "B".
struct Diamond {
    // Members are initialised in the order of their declaration, and the later classes are built
    // from the earlier ones. Moving one above its parent would pass a class that does not exist
    // yet to extends.
    Class_Generic interface = class_builder("I")
                                  .abstract()
                                  .methods_abstract(abstract_method("m"))
                                  .properties_abstract(property("q"))
                                  .define()
                                  .unwrap();
    // Each implementation gives a number of its own, so a result tells which one ran: "m" is 1
    // here and 5 in "A", "n" is 2, "p" is 3 and "q" is 4.
    Class_Generic base = class_builder("Base")
                             .extends(interface)
                             .fields("_f")
                             .override_methods(interface, abstract_method("m").value(1))
                             .methods(abstract_method("n").value(2))
                             .override_properties(interface, property("q").value(4))
                             .properties(property("p").value(3))
                             .define()
                             .unwrap();
    Class_Generic a =
        class_builder("A").extends(base).override_methods(base, abstract_method("m").value(5)).define().unwrap();
    // The deletion is passed as a raw definition entry that holds the class the method comes from
    // and the method's name. It takes "n" away from "B" alone; "Base" keeps it, and so "C" can
    // still find it there.
    Class_Generic b = class_builder("B")
                          .extends(base)
                          .add_entry(internal::DefClassEntries::methods_delete, {base, String("n")})
                          .define()
                          .unwrap();
    Class_Generic c = class_builder("C").extends(a).extends(b).define().unwrap();
};

} // namespace

TEST(ClassHierarchy, ADiamondListsEachAncestorOnceAndTellsWhereMembersComeFrom)
{
    Diamond const d;
    // Both parents come before the "Base" that they share, and the class itself is not in the
    // list. A plain depth-first walk would give A, Base, I, B instead, with an ancestor ahead of
    // one of its own children.
    EXPECT_THAT(names_of(d.c.ancestors()), ElementsAre("A", "B", "Base", "I"));
    EXPECT_THAT(names_of(d.c.parentClasses()), ElementsAre("A", "B"));
    EXPECT_THAT(names_of(d.base.childClasses()), ElementsAre("A", "B"));
    // The argument is the supposed ancestor and the receiver the descendant: "I" is an ancestor of
    // "C", not the other way round.
    EXPECT_TRUE(d.c.isAncestor(d.interface));
    EXPECT_FALSE(d.interface.isAncestor(d.c));
    EXPECT_TRUE(d.interface.isAbstract());
    EXPECT_FALSE(d.c.isAbstract());

    struct Case {
        char const* member;
        std::string defining, origin;
    };
    // The defining class is the one whose implementation is in force, the origin the one that
    // declared the member first. For "m" seen from "C" these are "A", which overrides last, and
    // "I"; for "n" both are "Base".
    for (auto const& [member, defining, origin] : {Case{"m", "A", "I"}, {"n", "Base", "Base"}}) {
        EXPECT_EQ(name_of(d.c.definingClassOfMethod(member)), defining) << member;
        EXPECT_EQ(name_of(d.c.originClassOfMethod(member)), origin) << member;
    }
    // "B" deleted "n", yet its parent has it, and parents are asked first.
    EXPECT_FALSE(d.b.definedMethod("n").has_value());
    EXPECT_EQ(name_of(d.b.originClassOfMethod("n")), "Base");
    // "q" parts the two answers again, now for a property: "Base" implements what "I" only
    // declared.
    EXPECT_EQ(name_of(d.c.definingClassOfProperty("q")), "Base");
    EXPECT_EQ(name_of(d.c.originClassOfProperty("q")), "I");
    EXPECT_EQ(name_of(d.c.definingClassOfField("_f")), "Base");
    EXPECT_EQ(name_of(d.c.originClassOfField("_f")), "Base");
    EXPECT_EQ(name_of(d.c.originClassOfField("_missing")), "none");

    // "C" has no "m" of its own, so the lookup gives the very object that "A" gives and not a copy
    // of it. The 5 from the call confirms that the override of "A" hides the 1 of "Base".
    EXPECT_TRUE(same_object(d.c.definedMethod("m").unwrap(), d.a.definedMethod("m").unwrap()));
    EXPECT_EQ(d.c.definedMethod("m").unwrap()(d.c()), 5);
    EXPECT_FALSE(d.c.definedMethod("nothing").has_value());
    // An abstract method leaves the abstract list as soon as an ancestor implements it: "I" lists
    // "m" as abstract, while "C" lists it among its ordinary methods, although "C" itself defines
    // nothing.
    EXPECT_TRUE(d.interface.definedAbstractMethods().contains("m").unwrap());
    EXPECT_FALSE(d.c.definedAbstractMethods().contains("m").unwrap());
    EXPECT_TRUE(d.c.definedMethods().contains("m").unwrap());
    EXPECT_TRUE(d.interface.definedAbstractProperty("q").has_value());
    EXPECT_EQ(d.c.definedAbstractProperties().length().unwrap(), 0);
    EXPECT_EQ(d.c.definedProperty("p").unwrap().getValue(d.c()), 3);
}

TEST(ClassHierarchy, AChildThatIsGoneIsNoLongerListed)
{
    auto const root = class_builder("Root").define().unwrap();
    // The optional lets the test drop this handle while the others live on. It has to be the only
    // handle to "First", or the reset below would not end the class.
    std::optional<Class_Generic> first = class_builder("First").extends(root).define().unwrap();
    auto const second = class_builder("Second").extends(root).define().unwrap();
    auto const third = class_builder("Third").extends(root).define().unwrap();
    // The parent does not keep its children alive: once the last handle is gone, "First" leaves
    // the list, and the remaining two stay in the order of their definition.
    first.reset();
    EXPECT_THAT(names_of(root.childClasses()), ElementsAre("Second", "Third"));
}

TEST(ClassHierarchy, AFinalizedClassIsNoParentAndCastsLookThroughToAClass)
{
    auto const sealed = class_builder("Sealed").finalized().define().unwrap();
    EXPECT_TRUE(sealed.isFinalized());
    // The name in brackets is that of the class being defined, not that of the parent that
    // refuses.
    EXPECT_EQ(error_message(class_builder("Heir").extends(sealed).define()),
              "[Heir] Unable to use finalized class 'Sealed' as parent.");

    auto const type = class_builder("Cast").define().unwrap();
    Any const heir = type();
    // An instance is not a class, but the cast follows its prototype until it meets one. Here the
    // first step already reaches "Cast". A lazy value is evaluated on the way, and the plain 5
    // leads to no class.
    object_of(heir)->set_prototype(type);
    EXPECT_EQ(Class_Generic::cast(heir).unwrap(), type);
    EXPECT_EQ(Class_Generic::cast(lazy(type)).unwrap(), type);
    EXPECT_FALSE(Class_Generic::cast(Any(5)).has_value());

    // Two objects that are each other's prototype end the walk.
    Any const one = type(), other = type();
    object_of(one)->set_prototype(other);
    object_of(other)->set_prototype(one);
    EXPECT_FALSE(Class_Generic::cast(one).has_value());
    // Opens the ring again before the two handles go, so that the objects are no longer tied to
    // each other when the test ends.
    object_of(one)->set_prototype({});
}

TEST(ClassMembers, AFieldDescriptorIsNewOnEveryCallAndCarriesTheRecord)
{
    auto const type = class_builder("Record")
                          .fields(field("_count", Integer::getType).default_value(7).doc("How many."),
                                  field("_marks").initializer([] { return List<String>(); }).annotation("unit", "cm"))
                          .define()
                          .unwrap();
    auto const count = type.definedField("_count").unwrap();
    // Two lookups of one field give two descriptors, unlike methods, where a lookup gives the same
    // object again.
    EXPECT_FALSE(same_object(count, type.definedField("_count").unwrap()));
    EXPECT_EQ(slot_value(count, Field::$_doc.index), "How many.");
    EXPECT_EQ(slot_value(count, Field::$_initialValue.index), 7);
    // The slots are read through the indexes that Field publishes for its own fields. "_count" was
    // declared with fields and not as persistent, so this slot holds a real false, whereas the
    // slot for the fixed index holds no object.
    EXPECT_TRUE(same_object(slot_value(count, Field::$_persistent.index), Any(false)));
    EXPECT_FALSE(object_of(slot_value(count, Field::$_fixedIndex.index)));

    auto const marks = Field::cast(type.definedFields().get("_marks").unwrap()).unwrap();
    // The record keeps the initializer itself as something callable, not the list that it would
    // make.
    EXPECT_TRUE(is<I_Callable_Generic>(slot_value(marks, Field::$_initializer.index)));
    EXPECT_EQ(marks.annotationValue("unit").unwrap(), "cm");
    // Changes this descriptor only. The class keeps its own record, so the next lookup of "_marks"
    // builds a descriptor that still says "cm".
    marks.setAnnotation("unit", "mm");
    EXPECT_EQ(type.definedField("_marks").unwrap().annotationValue("unit").unwrap(), "cm");
    EXPECT_FALSE(type.definedField("_nothing").has_value());
}

TEST(ClassInstances, AllocatingRunsNoInitialisation)
{
    int initialised = 0;
    auto const type = class_builder("Counted")
                          .fields(field("_count").default_value(7), field("_marks").initializer([] { return 1; }))
                          .methods(method("__init__", [&initialised](Any const&) { ++initialised; }))
                          .define()
                          .unwrap();
    // Allocation skips all three sources of a first value: the default 7, the initializer and
    // "__init__". The slots therefore hold no object at all, and the counter stays at 0.
    Any const bare = type.allocateInstance().unwrap();
    EXPECT_TRUE(kind_of(bare, type));
    EXPECT_FALSE(object_of(slot_value(bare, 0)));
    EXPECT_FALSE(object_of(slot_value(bare, 1)));
    EXPECT_EQ(initialised, 0);

    // The parameters in the name make this a generic class, which has to be given its arguments
    // before it can have instances.
    auto const pair = class_builder("Pair<A, B>").define().unwrap();
    EXPECT_EQ(error_message(pair.allocateInstance()), "Unable to allocate instance of generic.");
    auto const shape = class_builder("Shape")
                           .abstract()
                           .methods_abstract(abstract_method("area"), abstract_method("edges"))
                           .define()
                           .unwrap();
    EXPECT_EQ(error_message(shape.allocateInstance()),
              "[Shape] Unable to allocate instance of the abstract class, unimplemented methods:\n - area\n - edges");
    // Properties are listed only when no method is left abstract; a call names the creation instead.
    auto const solid = class_builder("Solid").abstract().properties_abstract(property("volume")).define().unwrap();
    // Only the first entry spells out its type. The element type of the list is deduced from it,
    // and the entries in bare braces are converted to that type, so the first entry has to keep
    // its full form.
    for (auto const& [answer, message] : {
             std::pair{
                 Any(solid.allocateInstance()),
                 "[Solid] Unable to allocate instance of the abstract class, unimplemented properties:\n - volume"},
             {I_Callable_Generic(solid)(),
              "[Solid] Unable to create instance of the abstract class, unimplemented properties:\n - volume"},
             {I_Callable_Generic(shape)(),
              "[Shape] Unable to create instance of the abstract class, unimplemented methods:\n - area\n - edges"},
         })
        EXPECT_EQ(error_message(answer), message);
}

TEST(ClassInstances, EachInstanceHoldsItsOwnReferenceOnAFirstValueThatIsNotShared)
{
    String const label("a first value of its own");
    auto const type = class_builder("Labelled")
                          .fields(field("_count").default_value(7), field("_label").default_value(label))
                          .define()
                          .unwrap();
    auto const* object = object_of(label);
    // Two instances exist before the count is read, so whatever the class itself keeps from its
    // first constructions is already part of the count, and a further instance changes it by its
    // own reference alone.
    std::vector<Any> instances{type(), type()};
    auto const held = object->strong_count();
    instances.push_back(type());
    EXPECT_EQ(object->strong_count(), held + 1);
    instances.clear();
    // The third instance raised the count to held + 1, and clearing drops three instances, which
    // leaves held + 1 - 3 = held - 2.
    EXPECT_EQ(object->strong_count(), held - 2);
    Any const one = type();
    EXPECT_EQ(slot_value(one, 0), 7);
    // The label is shared and not copied: the slot refers to the same object that was given as the
    // default value.
    EXPECT_EQ(object_of(slot_value(one, 1)), object);
}

TEST(ClassInstances, ACallOfAClassThatMadeBareInstancesBeforeHeedsWhatItGainsAndItsArguments)
{
    // Each class makes two bare instances, the second from what the first left, and then gains what a construction
    // runs or answers in place of its instance, which two calls after the change each heed.
    int posted = 0;
    Any const made = String("made");
    auto const post = I_Callable_Generic([&posted](Any const&) { ++posted; });
    auto const factory = I_Callable_Generic([made] { return made; });
    // "change" alters the class once it has already made instances, and "check" judges the answer
    // of a single call made after that.
    struct Case {
        char const* name;
        std::function<void(object_value_class&)> change;
        std::function<void(Any const&)> check;
    };
    for (auto const& [name, change, check] : {
             Case{"PostInitialised",
                  [&](object_value_class& type) {
                      type.change_members([&](class_members& members) { members.post_initializers.push_back(post); });
                  },
                  [&](Any const& instance) {
                      EXPECT_EQ(posted, 1);
                      EXPECT_EQ(slot_value(instance, 0), 7);
                  }},
             Case{"Made", [&](object_value_class& type) { type.set_factory_unsafe(factory); },
                  [&](Any const& answer) { EXPECT_TRUE(same_object(answer, made)); }},
         }) {
        // A new class for each case, so that what one case adds cannot reach the next one.
        auto const type = class_builder(name).fields(field("_count").default_value(7)).define().unwrap();
        for (int round = 0; round < 2; ++round) {
            Any const instance = I_Callable_Generic(type)();
            EXPECT_TRUE(kind_of(instance, type)) << name;
            EXPECT_EQ(slot_value(instance, 0), 7) << name;
            // The class has no initializer, so one argument is one too many. Asking in both rounds
            // shows that a construction that follows an earlier one still looks at its arguments.
            EXPECT_EQ(error_message(I_Callable_Generic(type)(1)),
                      std::string("[") + name + "] Unexpected arguments on construct instance of the class.");
        }
        change(object_as<object_value_class>(type));
        // The counter starts at 0 before each call, so the expected 1 means exactly one run per
        // construction. The second call shows that the change stays in force and was not heeded
        // just once.
        posted = 0;
        check(I_Callable_Generic(type)());
        posted = 0;
        check(I_Callable_Generic(type)());
    }
}

TEST(ClassInstances, CoercingConstructsOnlyThroughAParameterThatTakesTheValue)
{
    int calls = 0;
    auto const named =
        class_builder("Named")
            .fields("_name")
            .methods(method("__init__", [](Any const& self, String const& name) { self.setFieldValue("_name", name); }))
            .define()
            .unwrap();
    auto const counted = class_builder("Counted")
                             .methods(method("__init__", [&calls](Any const&, Integer const&) { ++calls; }))
                             .define()
                             .unwrap();
    auto const pair = class_builder("TwoParts")
                          .methods(method("__init__", [](Any const&, String const&, String const&) {}))
                          .define()
                          .unwrap();

    // The text fits the single String parameter, so the coercion constructs an instance with it. A
    // value that is already an instance comes back as the same object, with no second
    // construction.
    Any const made = named.coerce("Ada").unwrap();
    EXPECT_EQ(made.fieldValue("_name"), "Ada");
    EXPECT_TRUE(same_object(named.coerce(made).unwrap(), made));
    // The only parameter is an Integer, which "Ada" does not fit. The counter shows that the
    // refusal comes from looking at the parameter, before "__init__" is run.
    EXPECT_TRUE(is<UnsupportedConversion>(counted.coerce("Ada")));
    EXPECT_EQ(calls, 0);
    // One value cannot fill two required parameters, even though it would fit either of them.
    EXPECT_TRUE(is<UnsupportedConversion>(pair.coerce("Ada")));

    // A class that decides its methods in its own way still converts through the "__tryFrom__" found by name.
    auto const hooked =
        class_builder("HookedNamed")
            .methods(method(
                         "__method__", +[](Any const&, String const&) -> Option<I_Callable_Generic> { return None(); }),
                     method("__tryFrom__",
                            [](Any const&, Class_Generic const& target) { return I_Callable_Generic(target)(); })
                         .independent())
            .define()
            .unwrap();
    // The "__method__" of this class answers None for any name, so only a search by name can find
    // the hook. The hook ignores "Ada" and calls the target without arguments, and an instance of
    // the class is the proof that it ran.
    EXPECT_TRUE(kind_of(hooked.coerce("Ada").unwrap(), hooked));
}

TEST(ClassGenerics, AnInstantiationKnowsItsGenericAndItsParameters)
{
    auto const generic = class_builder("Pair<A, B>").define().unwrap();
    auto const pair = Generic_Generic::cast(generic).unwrap();
    // Calling a generic with classes gives the instantiation as a plain value, which has to be
    // cast before it can be used as a class.
    auto const concrete = Class_Generic::cast(pair(String::getClass(), Integer::getClass())).unwrap();
    auto const derived = class_builder("Derived").extends(concrete).define().unwrap();

    EXPECT_TRUE(same_object(concrete.genericDefinition().unwrap(), pair));
    // Only the instantiation itself knows a generic definition. "Derived" merely inherits from
    // one, so it has neither a definition nor parameters of its own, yet it counts the generic
    // among its ancestors.
    EXPECT_FALSE(derived.genericDefinition().has_value());
    EXPECT_EQ(concrete.parameters().length(), 2);
    EXPECT_EQ(derived.parameters().length(), 0);
    EXPECT_TRUE(derived.isAncestor(generic));
    // The search goes up through the ancestors: "Derived" has no parameters but still finds the
    // two that its parent was made with. The answers of child and parent are separate lists.
    auto const found = derived.parametersOf(pair).unwrap();
    EXPECT_EQ(found.length(), 2);
    EXPECT_FALSE(same_object(found, concrete.parametersOf(pair).unwrap()));

    // The generic class is not an ancestor of itself, so it cannot answer for its own parameters.
    EXPECT_EQ(error_message(generic.parametersOf(pair)), "[Pair] Unable to find the generic in ancestors list: Pair.");

    // An instantiation shows the doc and the annotations of its generic class, and may shadow one of them.
    auto const documented = class_builder("Box<T>").doc("Holds one thing.").annotation("kind", "box").define().unwrap();
    auto const boxed = Class_Generic::cast(documented(Integer::getClass())).unwrap();
    EXPECT_EQ(boxed.doc(), "Holds one thing.");
    EXPECT_EQ(boxed.propertyValue("doc"), "Holds one thing.");
    EXPECT_EQ(boxed.name(), "Box<Integer>");
    EXPECT_EQ(boxed.annotationValue("kind").unwrap(), "box");
    // Writes to the instantiation alone and hides the inherited value: "crate" here, still "box"
    // on the generic. Removing it uncovers "box" again instead of leaving the annotation without a
    // value.
    boxed.setAnnotation("kind", "crate");
    EXPECT_EQ(boxed.annotationValue("kind").unwrap(), "crate");
    EXPECT_EQ(documented.annotationValue("kind").unwrap(), "box");
    boxed.removeAnnotation("kind");
    EXPECT_EQ(boxed.annotations().get("kind").unwrap(), "box");
    // The unchecked cast yields a generic that holds no object. The search must then end in an
    // ordinary error, whose text has nothing to show in the place of the name.
    EXPECT_EQ(error_message(derived.parametersOf(unchecked_cast<Generic_Generic>(Any()))),
              "[Derived] Unable to find the generic in ancestors list: .");
}

TEST(ClassGenerics, AnInstantiationListsTheCopyOfThePropertiesThatItTookAndLooksUpThoseOfItsGeneric)
{
    auto const generic = class_builder("Crate<T>").properties(property("size").value(1)).define().unwrap();
    // The instantiation must be made before the generic is extended below. Made afterwards, it
    // would take over both properties, and the difference that is checked here would vanish.
    auto const crate = Class_Generic::cast(generic(Integer::getClass())).unwrap();
    internal::extension_impl(List<Any>{generic, definition_entry(internal::DefClassEntries::properties,
                                                                 {property("weight").value(2).entry_item()})})
        .unwrap();

    EXPECT_TRUE(generic.definedProperties().contains("weight").unwrap());
    EXPECT_TRUE(crate.definedProperties().contains("size").unwrap());
    // The list is the copy taken at instantiation, which holds "size" alone. The lookup by name
    // also asks the generic, and so finds the "weight" that was added later.
    EXPECT_FALSE(crate.definedProperties().contains("weight").unwrap());
    EXPECT_TRUE(crate.definedProperty("weight").has_value());
    EXPECT_TRUE(crate.definedProperty("size").has_value());
}

TEST(ClassOfClasses, ScriptsReachEveryMemberWithItsDocAndExamples)
{
    auto const type = Class_Generic::getClass();
    EXPECT_TRUE(type.isAbstract());
    EXPECT_TRUE(type.definedAbstractMethods().contains("__init__").unwrap());
    // The class of classes can itself be instantiated, here for Integer, but the result stays
    // abstract: its "__init__" is never implemented, so calling it must fail and name that method.
    auto const ofIntegers = Class_Generic::cast(type(Integer::getClass())).unwrap();
    EXPECT_THAT(error_message(ofIntegers()), testing::EndsWith("unimplemented methods:\n - __init__"));

    for (char const* name : {"allocateInstance", "coerce", "definedField", "definedMethod", "isAncestor",
                             "originClassOfProperty", "parametersOf", "call", "callWith"}) {
        auto const found = type.definedMethod(name);
        // Ends the test at a name that is not found, because the lines below unwrap the answer.
        ASSERT_TRUE(found.has_value()) << name;
        EXPECT_FALSE(borrow<I_HasDoc>(found.unwrap())->doc().isEmpty()) << name;
        EXPECT_TRUE(I_HasAnnotations::cast(found.unwrap()).unwrap().hasAnnotation(internal::EXAMPLES_ANNOTATION))
            << name;
    }
    for (char const* name : {"ancestors", "childClasses", "definedFields", "genericDefinition", "isFinalized",
                             "parameters", "parentClasses", "parameterCount", "isIndependent", "doc", "name"}) {
        auto const found = type.definedProperty(name);
        ASSERT_TRUE(found.has_value()) << name;
        EXPECT_FALSE(found.unwrap().doc().isEmpty()) << name;
        EXPECT_TRUE(found.unwrap().hasAnnotation(internal::EXAMPLES_ANNOTATION)) << name;
    }
}

TEST(ClassOfClasses, EachMemberIsAPlainFunctionOrAMemberAdapter)
{
    auto const type = Class_Generic::getClass();
    // Members are grouped by the flag passed last, methods in the first two loops and the getters
    // of properties in the other two. A member that comes to be bound in another way has to move
    // to the matching list.
    auto const check = expect_plain_closure;
    for (char const* name :
         {"call", "callWith", "parametersOf", "definingClassOfField", "definingClassOfMethod",
          "definingClassOfProperty", "originClassOfField", "originClassOfMethod", "originClassOfProperty",
          "definedField", "definedAbstractMethod", "definedMethod", "definedAbstractProperty", "definedProperty"})
        check(type.definedMethod(name).unwrap(), name, true);
    for (char const* name : {"annotationValue", "hasAnnotation", "removeAnnotation", "setAnnotation",
                             "allocateInstance", "coerce", "isAncestor"})
        check(type.definedMethod(name).unwrap(), name, false);
    for (char const* name : {"doc", "name", "hasVariadicParameters", "parameterCount", "requiredParameterCount",
                             "resultType", "signature"})
        check(type.definedProperty(name).unwrap().getter(), name, true);
    for (char const* name : {"annotations", "ancestors", "parentClasses", "childClasses", "definedMethods",
                             "definedAbstractMethods", "definedProperties", "definedAbstractProperties",
                             "definedFields", "genericDefinition", "isAbstract", "isFinalized", "parameters"})
        check(type.definedProperty(name).unwrap().getter(), name, false);
}

TEST(ClassOfClasses, MembersCalledByNameConvertTheirArguments)
{
    Diamond const d;
    EXPECT_EQ(call_method(d.c, "definingClassOfMethod", "m"), d.a);
    // Called by name, a lookup without a hit succeeds and gives an empty value. The unwrap
    // therefore works, and it is the object that is missing.
    EXPECT_FALSE(object_of(call_method(d.c, "definedMethod", "nothing").unwrap()));
    EXPECT_EQ(call_method(d.c, "isAncestor", d.base), true);
    // A value that is no class is refused as a bad argument and is not answered with false.
    EXPECT_TRUE(is<BadArgument>(call_method(d.c, "isAncestor", 5)));
    EXPECT_EQ(d.c.propertyValue("parentClasses").unwrap(), d.c.parentClasses());
    EXPECT_EQ(d.c.propertyValue("isIndependent"), true);

    // Its doc and name are read of a class alone.
    I_Callable_Generic const function = [] { return 1; };
    for (char const* name : {"doc", "name"}) {
        I_Callable_Generic const getter = Class_Generic::getClass().definedProperty(name).unwrap().getter();
        // The getter gives the same answer as reading the property. A function is also callable
        // and may have a name, but this getter accepts classes only and refuses it.
        EXPECT_EQ(getter(d.a), d.a.propertyValue(name).unwrap()) << name;
        EXPECT_TRUE(is<BadArgument>(getter(function))) << name;
    }

    // A declaring context is a class, a module or none.
    auto const placed = class_builder("Placed").define().unwrap();
    // The refused value must leave no trace: the property is still empty afterwards, and a class
    // is then accepted.
    EXPECT_TRUE(is<BadArgument>(placed.setPropertyValue("declaringContext", 5)));
    EXPECT_FALSE(object_of(placed.propertyValue("declaringContext").unwrap()));
    EXPECT_TRUE(placed.setPropertyValue("declaringContext", d.a).has_value());
    EXPECT_EQ(placed.propertyValue("declaringContext").unwrap(), d.a);

    Error const travelling("travelling");
    // An Error given as an argument is not converted to a field name. It comes back as the result,
    // as the same object.
    EXPECT_TRUE(same_object(call_method(d.c, "definedField", travelling), travelling));
    auto const definedField = Class_Generic::getClass().definedMethod("definedField").unwrap();
    EXPECT_THAT(error_message(definedField(5, "_f")), HasSubstr("Class"));

    auto const sized = class_builder("Sized")
                           .fields("_size")
                           .methods(abstract_method("__init__").writes("_size").defaults(1))
                           .define()
                           .unwrap();
    // The instance is not counted, which leaves one parameter. Its default value of 1 makes it
    // optional, hence 0 required parameters.
    EXPECT_EQ(sized.propertyValue("parameterCount"), 1);
    EXPECT_EQ(sized.propertyValue("requiredParameterCount"), 0);
    EXPECT_EQ(call_method(sized, "call", 4).unwrap().fieldValue("_size"), 4);
    EXPECT_EQ(call_method(sized, "callWith", List<Any>({Any(6)})).unwrap().fieldValue("_size"), 6);
    List<Any> tooMany;
    // Thirteen items, 0 to 12, are more than a call through a list takes, which gives an error
    // that names the class.
    for (int i = 0; i < 13; ++i)
        tooMany.append(i);
    EXPECT_EQ(error_message(call_method(sized, "callWith", tooMany)), "[Sized] Too many arguments.");
}

TEST(ClassOfClasses, CallingWithAMapMatchesTheInitializersParametersByName)
{
    // An independent initializer makes the instance itself, and so keeps its first parameter.
    auto const span = class_builder("Span").fields("_start", "_stop", "_step").define().unwrap();
    // Opens the existing class again to add the method. It takes two steps because the function
    // captures span, which has to be defined first.
    class_builder(span)
        .methods(method(
                     "__init__",
                     [span](Integer const& start, Integer const& stop, Integer const& step) {
                         // Allocates without initialisation. Calling span with the three values
                         // here would lead back into this same function.
                         Any made = span.allocateInstance().unwrap();
                         made.setFieldValue("_start", start), made.setFieldValue("_stop", stop);
                         made.setFieldValue("_step", step);
                         return made;
                     },
                     "start, stop, step")
                     .defaults(1)
                     .independent())
        .define()
        .unwrap();

    HashMap<String, Any> named;
    // The entries are set in another order than the parameters, and "other" matches none of them.
    // Values are taken by name, which gives 1, 5 and 2, and the surplus entry does no harm.
    named.set("step", 2), named.set("stop", 5), named.set("start", 1), named.set("other", 9);
    Any const made = call_method(span, "callWith", named).unwrap();
    EXPECT_EQ(made.fieldValue("_start"), 1);
    EXPECT_EQ(made.fieldValue("_stop"), 5);
    EXPECT_EQ(made.fieldValue("_step"), 2);

    HashMap<String, Any> partial;
    partial.set("start", 3), partial.set("stop", 4);
    // The single default belongs to the last parameter, so a missing "step" becomes 1.
    EXPECT_EQ(call_method(span, "callWith", partial).unwrap().fieldValue("_step"), 1);
    HashMap<String, Any> lacking;
    // "stop" has no default value, so leaving it out is an error that names the parameter.
    lacking.set("start", 3);
    EXPECT_EQ(error_message(call_method(span, "callWith", lacking)), "[Span] Unable to get value for: stop.");

    auto const signature = Signature::cast(span.propertyValue("signature").unwrap()).unwrap();
    EXPECT_EQ(signature.parameterCount(), 3);
    EXPECT_EQ(span.propertyValue("parameterCount"), 3);
    EXPECT_EQ(span.propertyValue("requiredParameterCount"), 2);
}

TEST(ClassOfClasses, TheSignatureOfAClassLeavesOutTheInstance)
{
    auto const named = class_builder("Labelled")
                           .fields("_label")
                           .methods(abstract_method("__init__", "self, label: String").writes("_label"))
                           .define()
                           .unwrap();
    auto const signature = Signature::cast(named.propertyValue("signature").unwrap()).unwrap();
    // "self" is dropped from the declared text, and the result type is the class. The signature is
    // built anew on each reading, so two readings give different objects.
    EXPECT_EQ(signature.toString(), "( label: String ) -> Labelled");
    EXPECT_FALSE(same_object(signature, named.propertyValue("signature").unwrap()));
    // The parameter type comes from the declared text alone, as no function is given. Coercion
    // goes by it too: "tag" is stored in "_label", while 5 is refused.
    EXPECT_EQ(named.coerce("tag").unwrap().fieldValue("_label"), "tag");
    EXPECT_TRUE(is<UnsupportedConversion>(named.coerce(5)));

    auto const bare = class_builder("Bare").define().unwrap();
    // Without an initializer there is still a signature, with no parameters and no blanks between
    // the parentheses.
    EXPECT_EQ(Signature::cast(bare.propertyValue("signature").unwrap()).unwrap().toString(), "() -> Bare");
}

TEST(ClassInstances, ACoercionDropsOnlyTheErrorsThatItsOwnThreadLogsMeanwhile)
{
    auto const refusing =
        class_builder("Refusing")
            .methods(method("__init__",
                            [](Any const&, String const& text) -> Result<None> {
                                get_logger().error(String("inside {}").arg(text));
                                // The join holds the initializer until the other thread has
                                // logged, so its record falls within the coercion. It also keeps
                                // the captured text alive for as long as that thread reads it.
                                std::thread([&text] { get_logger().error(String("other {}").arg(text)); }).join();
                                return Error("refused");
                            }))
            .define()
            .unwrap();
    auto const logged = [] {
        std::vector<std::string> messages;
        for (LogRecord const& record : get_logger().records())
            messages.push_back(record.message().toStdString());
        return messages;
    };
    // Read before the coercion, so that the last check can tell whether a filter was left behind,
    // even though the construction failed.
    auto const filters = get_logger().filters().length();

    logged_by([&] {
        EXPECT_TRUE(is<UnsupportedConversion>(refusing.coerce("tag")));
        // Logged by the coercing thread once the coercion is over, so this record must be kept
        // again.
        get_logger().error("after tag");
    });

    auto const messages = logged();
    // Of the two errors logged during the coercion only "inside tag", from the coercing thread, is
    // gone.
    EXPECT_THAT(messages, testing::Contains("other tag"));
    EXPECT_THAT(messages, testing::Contains("after tag"));
    EXPECT_THAT(messages, testing::Not(testing::Contains("inside tag")));
    EXPECT_EQ(get_logger().filters().length(), filters);
}
