/*
 * Checks how a class definition, given as a plain list or through class_builder, becomes a class
 * or is refused with an exact message. Lists come from list_of and definition_entry and go to
 * functions such as defclass_impl, defgeneric_impl and extension_impl; where an unchecked form is
 * run too, the test pins what it answers beside the checked one. Results are read back from the
 * class itself or from the members() of its object_value_class. Order matters around extensions:
 * they change the existing class in place, while instances made earlier keep their own slots.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/WarningID.h"
#include "zelk/definitions/DefClassEntries.h"
#include "zelk/definitions/define_class.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/Generic.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

namespace {

using Kind = DefClassEntries;

// Items are taken as Any so that one list can mix a name, a class and nested entries, which is the
// shape the definition functions read: the name or class first, the entries after it.
List<Any> list_of(std::initializer_list<Any> items)
{
    List<Any> made;
    for (Any const& item : items)
        made.append(item);
    return made;
}

// Names come back in storage order, so a test can compare positions as well as presence. Inherited
// fields are included and come before the class's own.
std::vector<std::string> field_names(Class_Generic const& type)
{
    std::vector<std::string> names;
    for (auto const& field : object_as<object_value_class>(type).members().fields)
        names.push_back(field.name.name().toStdString());
    return names;
}

} // namespace

TEST(DefinitionReader, RefusesANameOfBlanksAndEntriesThatHoldThemselves)
{
    EXPECT_EQ(error_message(defclass_impl(list_of({String("   ")}))),
              "Expected non-empty class' name as first element.");
    // The unchecked form still refuses a blank name, here with a tab among the spaces, and gives
    // the same text as the checked one.
    EXPECT_EQ(error_message(defclass_unchecked_impl(list_of({String(" \t ")}))),
              "Expected non-empty class' name as first element.");
    // Blanks around a name are trimmed rather than refused, so "  Padded " defines the class
    // "Padded".
    EXPECT_EQ(defclass_impl(list_of({String("  Padded ")})).unwrap().name(), "Padded");

    // The entry starts with a valid kind, so the refusal must come from what follows it: the list
    // itself, standing where an entry's definition is expected. Appending through a const list
    // works because const covers the handle, not the items.
    List<Any> const looped = list_of({Integer(static_cast<int64_t>(Kind::entries))});
    looped.append(looped);
    EXPECT_EQ(error_message(defclass_impl(list_of({String("Looped"), looped}))),
              "[Looped] Expected list with entry's definition.");
    // Emptying the list ends its hold on itself; otherwise the cycle would outlive the test.
    looped.clear();
}

TEST(DefinitionReader, RefusesAFirstElementThatNamesNoClassOrAnIllFormedGeneric)
{
    Class_Generic const base = class_builder("ReadBase").define().unwrap();
    // Only the first element spells out std::pair, which fixes the type that the remaining braced
    // pairs convert to. Each answer is wrapped in Any because the calls return different result
    // types. The generic names fail one part at a time: "Pair<A, B" lacks its end, "<A>" its own
    // name and "Pair<A, >" its second parameter.
    for (auto const& [answer, message] : {
             std::pair{Any(extension_impl(list_of({String("ReadBase")}))), "Expected a class as first element."},
             {Any(extension_unchecked_impl(list_of({}))), "Expected a class as first element."},
             {Any(defgeneric_impl(list_of({String("Pair<A, B")}))), "Expected '>' at the end of name of a generic."},
             {Any(defgeneric_impl(list_of({String("<A>")}))), "Expected non-empty generic's name."},
             {Any(defgeneric_impl(list_of({String("Pair<A, >")}))), "Empty generic's parameter name."},
             {Any(class_builder(base).fields("_added").define()),
              "[ReadBase::fields] Unable to add new fields from an extension."},
         })
        EXPECT_EQ(error_message(answer), message);
    // The refused extension must not leave "_added" behind on the existing class.
    EXPECT_TRUE(field_names(base).empty());
}

TEST(DefinitionReader, AnExtensionCannotMakeAClassItsOwnAncestor)
{
    auto const base = class_builder("ExtendedBase").define().unwrap();
    auto const child = class_builder("ExtendedChild").extends(base).define().unwrap();
    auto const grandchild = class_builder("ExtendedGrandchild").extends(child).define().unwrap();

    // The three parents cover a class extending itself, its direct heir and an heir two steps
    // down. With both extension functions that makes six attempts, each refused as a duplicated
    // parent.
    for (auto const& parent : {base, child, grandchild}) {
        for (auto* extend : {&extension_impl, &extension_unchecked_impl}) {
            EXPECT_EQ(error_message(extend(list_of({base, definition_entry(Kind::extends, {parent})}))),
                      "[ExtendedBase::extends] Duplicated parent class: " + parent.name().toStdString() + ".");
        }
    }
    // The same base served all six attempts, so one refused parent that was still recorded would
    // show here.
    EXPECT_EQ(base.parentClasses().length(), 0);
    EXPECT_FALSE(base.isAncestor(grandchild));
}

TEST(DefinitionReader, AnExtensionKeepsWhatItDoesNotGiveAndMergesAnnotations)
{
    // These values are the ones an extension could lose: the finalized mark and the importance,
    // which it does not mention, and two annotations, of which it gives only one again.
    auto const sealed = class_builder("KeptByExtension")
                            .finalized()
                            .importance(40)
                            .annotation("kept", Integer(1))
                            .annotation("replaced", Integer(2))
                            .define()
                            .unwrap();
    // Finalizing a class forbids heirs but not extensions, so this define succeeds. Its result
    // needs no name because the checks below read the change through the original handle.
    class_builder(sealed)
        .annotation("replaced", Integer(3))
        .methods(method("added", [](Any const&) { return int64_t{1}; }))
        .define()
        .unwrap();

    EXPECT_TRUE(sealed.isFinalized());
    EXPECT_EQ(object_as<object_value_class>(sealed).members().importance, 40);
    EXPECT_EQ(sealed.annotationValue("kept").unwrap(), 1);
    EXPECT_EQ(sealed.annotationValue("replaced").unwrap(), 3);
    // The finalized mark must still take effect after the extension, not just be reported by
    // isFinalized.
    EXPECT_EQ(error_message(class_builder("HeirOfKept").extends(sealed).define()),
              "[HeirOfKept] Unable to use finalized class 'KeptByExtension' as parent.");
}

TEST(DefinitionReader, FixedFieldsReachTheirPlacesWhateverTheOrderOfDeclaration)
{
    // The parent's single field takes index 0, so the fixed indexes in the heirs count from the
    // start of the whole class, inherited fields included.
    auto const base = class_builder("FixedBase").fields(field("_first")).define().unwrap();
    auto const checked = class_builder("FixedChecked")
                             .extends(base)
                             .fields(field("_a").fixed_index(3), field("_b"), field("_c").fixed_index(2))
                             .define()
                             .unwrap();
    // The same three fields are written as raw entries for the unchecked form. A field without
    // settings may be given as bare text, as "_b" is here.
    Any const fields = definition_entry(
        Kind::fields, {field("_a").fixed_index(3).entry_item(), String("_b"), field("_c").fixed_index(2).entry_item()});
    auto const unchecked =
        defclass_unchecked_impl(list_of({String("FixedUnchecked"), definition_entry(Kind::extends, {base}), fields}))
            .unwrap();
    // With four fields in all, "_first" holds 0, "_c" goes to its fixed 2 and "_a" to its fixed 3.
    // That leaves index 1 for "_b", although it was declared between them.
    std::vector<std::string> const expected{"_first", "_b", "_c", "_a"};
    EXPECT_EQ(field_names(checked), expected);
    EXPECT_EQ(field_names(unchecked), expected);

    // Two fields leave only the indexes 0 and 1, so 2 is the first value out of range.
    EXPECT_EQ(error_message(class_builder("FixedTooFar").fields(field("_a").fixed_index(2), field("_b")).define()),
              "[FixedTooFar] The field '_a' has fixed index 2 that is out of range for the class with 2 fields.");
    // Index 0 lies within range here, as the class has two fields, but it belongs to the inherited
    // "_first" and cannot be taken over.
    EXPECT_EQ(error_message(class_builder("FixedOnParent").extends(base).fields(field("_a").fixed_index(0)).define()),
              "[FixedOnParent] The field '_a' has fixed index 0 that is already used by parent class.");
}

TEST(DefinitionReader, InstancesMadeBeforeAnExtensionBroughtFieldsKeepTheirOwnSlots)
{
    auto const donor = class_builder("FieldDonor").fields(field("_given").default_value(5)).define().unwrap();
    auto const grown = class_builder("GrownByExtension").fields(field("_own").default_value(1)).define().unwrap();
    auto const heir = class_builder("HeirOfGrown").extends(grown).define().unwrap();
    // Both instances must exist before the extension runs, since the test is about objects laid
    // out for the smaller class. The heir is included because it gains the field only indirectly,
    // through its parent.
    Any const before = grown();
    Any const heirBefore = heir();

    // An extension may not declare fields of its own, but it can bring them in with a new parent,
    // which is how "_given" reaches the class.
    extension_impl(list_of({grown, definition_entry(Kind::extends, {donor})})).unwrap();
    // For an old instance the new field does not exist. Reading and writing must both answer with
    // an error, rather than reach a slot the object was never given.
    for (Any const& old : {before, heirBefore}) {
        EXPECT_EQ(old.fieldValue("_own"), 1);
        EXPECT_THAT(error_message(old.fieldValue("_given")), testing::StartsWith("A field not found: "));
        EXPECT_THAT(error_message(old.setFieldValue("_given", 2)), testing::StartsWith("A field not found: "));
    }
    // An instance made after the extension has both fields, each with its own default: 1 from the
    // class and 5 from the new parent.
    Any const after = grown();
    EXPECT_EQ(after.fieldValue("_own"), 1);
    EXPECT_EQ(after.fieldValue("_given"), 5);
}

TEST(DefinitionReader, LintTextsReachTheLogAndTheClassEachUnderItsOwnSwitch)
{
    auto const define = [](char const* name) {
        // The result is declared outside the callback so that the class can still be questioned
        // once logging has ended. It starts as an error, which unwrap would expose if the callback
        // never assigned it.
        Result<Class_Generic> defined = Error("not defined");
        std::string const log = logged_by([&] {
            defined =
                defclass_impl(list_of({String(name), definition_entry(Kind::abstract, {}),
                                       definition_entry(Kind::fields_persistent, {String("data")}),
                                       definition_entry(Kind::fields_local, {String("local")}),
                                       definition_entry(Kind::methods_abstract, {String("run"), String("__init__")})}));
        });
        // Without lint texts the property gives an error, which is turned into "unset" to tell it
        // apart from an empty text.
        Any const warnings = defined.unwrap().propertyValue("_warnings");
        return std::pair(log, is<Error>(warnings) ? "unset" : String::cast(warnings).unwrap().toStdString());
    };
    std::string const field = "[defclass] [Linted::fields] The persistent field doesn't marked as private: data.";
    std::string const method = "[defclass] [Linted::run] Abstract method without signature.";

    // The definition has something to report for both lints, yet with neither switched on it
    // leaves no trace in the log or on the class.
    auto const [quietLog, quiet] = define("Linted");
    EXPECT_EQ(quietLog, "");
    EXPECT_EQ(quiet, "unset");
    {
        // The switches are scoped objects, so the second adds to the first: the next definition
        // reports fields only, the one after it fields and methods.
        Warnings const fields(WarningID::CLASS_PERSISTENT_FIELD_PUBLIC);
        auto const [log, kept] = define("Linted");
        EXPECT_THAT(log, testing::HasSubstr(field));
        // The field from the fields_local entry must stay unreported, although it is written just
        // like "data".
        EXPECT_THAT(log, testing::Not(testing::HasSubstr("local")));
        EXPECT_EQ(kept, field);
        Warnings const methods(WarningID::CLASS_ABSTRACT_METHOD_WITHOUT_SIGNATURE);
        auto const [bothLog, both] = define("Linted");
        EXPECT_THAT(bothLog, testing::HasSubstr(method));
        // The abstract "__init__" has no signature either, but only "run" is reported.
        EXPECT_THAT(bothLog, testing::Not(testing::HasSubstr("__init__")));
        // The class keeps both texts joined by a line break, the field's before the method's.
        EXPECT_EQ(both, field + "\n" + method);
    }
}

TEST(DefinitionReader, APersistentFieldCannotHoldWhatOnlyTheRunningProcessCan)
{
    auto const handle = class_builder("RuntimeHandle").extends<I_RuntimeOnly>().define().unwrap();
    // The check goes by the field's declared type, so the field is typed with a class that
    // inherits I_RuntimeOnly instead of with I_RuntimeOnly itself.
    Any const typed = field("_handle").type(type_class(object_as<object_value_class>(handle))).entry_item();
    for (Kind const kind : {Kind::fields_local, Kind::fields_persistent, Kind::fields_versioned}) {
        EXPECT_EQ(
            error_message(defclass_impl(list_of({String("Stored"), definition_entry(kind, {typed})}))),
            "[Stored] Unable to use subtype of 'I_RuntimeOnly' with the persistent field: _handle:RuntimeHandle.");
    }
    // An ordinary field may hold such a type, as the restriction belongs to the three kinds above.
    EXPECT_TRUE(defclass_impl(list_of({String("Held"), definition_entry(Kind::fields, {typed})})).has_value());
    // Without a declared type there is nothing to refuse, so an untyped field passes even in the
    // persistent entry.
    Any const untyped = field("_any").entry_item();
    EXPECT_TRUE(defclass_impl(list_of({String("StoredAny"), definition_entry(Kind::fields_persistent, {untyped})}))
                    .has_value());
}

TEST(DefinitionReader, AMutableFirstValueIsCopiedForEachInstanceAndAnImmutableOneShared)
{
    auto const type =
        defclass_impl(list_of({String("Defaults"),
                               definition_entry(Kind::fields, {field("_items").default_value(List<Any>()).entry_item(),
                                                               field("_count").default_value(7).entry_item()})}))
            .unwrap();
    auto const& fields = object_as<object_value_class>(type).members().fields;
    // The mutable list is stored as an initializer with no initial value, while the 7 is stored
    // the other way round. A field has one or the other, never both here.
    EXPECT_FALSE(object_of(fields[0].initial_value));
    EXPECT_TRUE(object_of(fields[0].initializer));
    EXPECT_EQ(fields[1].initial_value, 7);
    EXPECT_FALSE(object_of(fields[1].initializer));

    Any const first = I_Callable_Generic(type)();
    Any const second = I_Callable_Generic(type)();
    Any const items = first.fieldValue("_items").unwrap();
    ASSERT_TRUE(is<List_Generic>(items)) << items;
    // Two instances sharing one list would see each other's changes. The number can be shared
    // because it cannot change.
    EXPECT_FALSE(same_object(items, second.fieldValue("_items").unwrap()));
    EXPECT_TRUE(same_object(first.fieldValue("_count").unwrap(), second.fieldValue("_count").unwrap()));
}

TEST(DefinitionReader, OnlyAConstructorOfTheMethodsEntryBecomesPrimary)
{
    // Each call makes a new method, so an importance raised while defining one class cannot show
    // up in the result for another.
    auto const constructor = [] { return method("__init__", [](Any const&) { return None(); }).to_method(); };
    auto const base =
        defclass_impl(list_of({String("Constructed"), definition_entry(Kind::methods, {constructor()})})).unwrap();
    auto const heir = [&](bool checked) {
        List<Any> const definition = list_of({String("Reconstructed"), definition_entry(Kind::extends, {base}),
                                              definition_entry(Kind::methods_override, {base, constructor()})});
        auto const type = checked ? defclass_impl(definition) : defclass_unchecked_impl(definition);
        return type.unwrap().definedMethod("__init__").unwrap().importance();
    };
    EXPECT_EQ(base.definedMethod("__init__").unwrap().importance(), 40);
    // Given through methods_override and left unchecked, the constructor is not raised to the 40
    // it gets in a methods entry.
    EXPECT_EQ(heir(false), 30);
    // The checked form completes an override from the method it overrides.
    EXPECT_EQ(heir(true), 40);

    // A constructor that is a callable instance is raised through its own importance.
    Class_Generic const maker =
        class_builder("ConstructorMaker")
            .extends<I_Callable_Generic>()
            .instantiates<I_Callable_Generic>()
            .override_methods<I_Callable_Generic>(method(
                "call", +[](Any const&, I_Sequence<Any> const&) { return None(); }, "self, args"))
            .override_properties<I_Callable_Generic>(
                property("hasVariadicParameters").value(true), property("parameterCount").value(-1),
                property("requiredParameterCount").value(0), property("resultType").value(None::getType()),
                property("signature").value(Signature::fromString("(args...)").unwrap()))
            .properties(property("name").value(String("__init__")))
            .define()
            .unwrap();
    // The instance is kept in a variable because the definition raises the importance on this very
    // object, which is read again after the class is made.
    I_Callable_Generic const made = I_Callable_Generic::cast(I_Callable_Generic(maker)()).unwrap();
    ASSERT_TRUE(
        defclass_impl(list_of({String("MadeByInstance"), definition_entry(Kind::methods, {made})})).has_value());
    EXPECT_EQ(made.importance(), 40);
}

TEST(DefinitionReader, AClassGivenToAMethodBuilderIsStoredUnderTheBuildersName)
{
    auto const plain = [](char const* name) { return class_builder(name).define().unwrap(); };
    // Given bare, a class is a method of its own name.
    auto const bare = plain("Bare");
    EXPECT_EQ(text_keys_of(defclass_impl(list_of({String("HoldsBare"), definition_entry(Kind::methods, {bare})}))
                               .unwrap()
                               .definedMethods()),
              std::vector<std::string>{"Bare"});

    // The class is made anew for each kind, since the definition writes the importance onto it; a
    // shared one would carry the 40 from the first round into the second.
    for (Kind const kind : {Kind::methods, Kind::methods_final}) {
        auto const made = plain("Made");
        auto const type =
            defclass_impl(list_of({String("Maker"), definition_entry(kind, {method("__init__", made).to_method()})}))
                .unwrap();
        EXPECT_EQ(text_keys_of(type.definedMethods()), std::vector<std::string>{"__init__"});
        // The stored method is the class itself, not a wrapper around it, and the name "__init__"
        // applies only within the class that holds it.
        EXPECT_EQ(type.definedMethod("__init__").unwrap(), made);
        EXPECT_EQ(I_Callable_Generic(made).importance(), 40);
    }
}

TEST(DefinitionReader, AnInstantiationsFactoryMustAnswerAListOfTypes)
{
    auto const generic = class_builder("Mapped<T>").define().unwrap();
    // Each call defines a fresh generic, so the factories are judged independently of one another.
    auto const entry = [&](Any const& factory) {
        return defgeneric_impl(list_of({String("Mapping<T>"), definition_entry(Kind::extends, {generic}),
                                        definition_entry(Kind::instantiates, {generic, factory})}));
    };
    // This factory is callable but answers a text, whereas the plain String tried below is not
    // callable at all. Both get the same refusal.
    Any const text = method("map", [](List<Type> const&) { return String("T"); }).to_method();
    // The accepted factory passes its given types straight on, and a Result around the list is
    // allowed.
    Any const types = method("map", [](List<Type> const& given) -> Result<List<Type>> { return given; }).to_method();
    EXPECT_EQ(error_message(entry(text)), "[Mapping::instantiates] Invalid entry.");
    EXPECT_EQ(error_message(entry(String("T"))), "[Mapping::instantiates] Invalid entry.");
    EXPECT_TRUE(entry(types).has_value()) << error_message(entry(types));
}
