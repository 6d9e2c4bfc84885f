/*
 * These tests define classes that break one rule at a time and compare the exact error text, then
 * check what an accepted override takes over from the member it replaces. A small family of
 * related classes supplies the parents. Errors come back as results, so a faulty definition can be
 * compared as text without an exception. The rest covers final members, which classes an override
 * may name as its origin, clones that outlive their class, and warnings that are switched on one
 * by one.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/List.h"
#include "zelk/core/WarningID.h"
#include "zelk/definitions/DefClassEntries.h"
#include "zelk/definitions/define_class.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/values/Integer.h"

#include <functional>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

namespace {

using Kind = DefClassEntries;

/// "Top" defines "m" and the property "p"; "Middle" overrides both; "Side" is unrelated to them.
struct Family {
    // The default of 3, the doc, the parameter type and the importance are stated only here, so
    // finding them on a descendant's member proves that they were taken over. Called without a
    // count, "m" answers 3.
    Class_Generic top =
        class_builder("Top")
            .methods(method(
                         "m", [](Any const&, int64_t count) { return count; }, "( self, count: Integer ) -> Integer")
                         .defaults(3)
                         .doc("Answers its count.")
                         .importance(40))
            .properties(property("p").value(1).doc("A one.").importance(40))
            .define()
            .unwrap();
    // The overriding "m" states neither signature, doc nor default. With the default of 3 taken
    // from "Top" it answers 6.
    Class_Generic middle = class_builder("Middle")
                               .extends(top)
                               .override_methods(top, method("m", [](Any const&, int64_t count) { return 2 * count; }))
                               .override_properties(top, property("p").value(2))
                               .define()
                               .unwrap();
    Class_Generic side = class_builder("Side").methods(method("other", [](Any const&) {})).define().unwrap();
    // Here "size" is made from a pointer to a C++ member function, which needs an object to be
    // called on; several rules treat such methods apart from those made from lambdas.
    Class_Generic pointer = class_builder("Pointer")
                                .methods(method("size", &String::isEmpty), method("m", [](Any const&) {}))
                                .define()
                                .unwrap();
    // It leaves a method and a property open, so a concrete child must supply both before it can
    // be defined.
    Class_Generic shape = class_builder("Shape")
                              .abstract()
                              .methods_abstract(abstract_method("area"))
                              .properties_abstract(property("corners"))
                              .define()
                              .unwrap();
};

// Pairs an expected message with the definition that must cause it. The definition is a function
// because it runs only later, when the family exists.
struct Refusal {
    char const* message;
    std::function<Result<Class_Generic>(Family const&)> define;
};

} // namespace

TEST(ClassValidation, RefusesFaultyDefinitionsWithTheFirstFaultOnly)
{
    // Builds a raw definition with the name first and the given entries after it, for cases that
    // call the define functions without the builder.
    auto const named = [](char const* name, auto const&... entries) {
        List<Any> definition;
        definition.append(String(name));
        (definition.append(entries), ...);
        return definition;
    };
    // Makes one fields entry that starts with the number of its kind and goes on with the names
    // "_f0", "_f1" and so on. The checks use 256, the first count refused, and 255, the last one
    // accepted.
    auto const many_fields = [](int count) {
        List<Any> fields;
        fields.append(Integer(static_cast<int64_t>(Kind::fields)));
        for (int index = 0; index < count; ++index)
            fields.append(String("_f" + std::to_string(index)));
        List<Any> definition;
        definition.append(String("Crowded"));
        definition.append(fields);
        return defclass_impl(definition);
    };
    Refusal const refusals[] = {
        {"[Plain] Use defclass to define a regular class.",
         [&](Family const&) { return unchecked_cast<Result<Class_Generic>>(defgeneric_impl(named("Plain"))); }},
        {"[Pair] Use defgeneric to define a generic.",
         [&](Family const&) { return defclass_impl(named("Pair<K, V>")); }},
        {"[Needless] No need to define the class as abstract.",
         [](Family const&) { return class_builder("Needless").abstract().define(); }},
        {"[Square] Unimplemented methods: Shape.area.",
         [](Family const& f) { return class_builder("Square").extends(f.shape).define(); }},
        {"[Square] Unimplemented properties: Shape.corners.",
         [](Family const& f) {
             // Supplying "area" gets past the check of methods, so the missing property is
             // reported. The case before it lacks both and names only the method, which shows that
             // methods are checked first.
             return class_builder("Square").extends(f.shape).override_methods(f.shape, method("area", [] {})).define();
         }},
        {"[Crowded] Too many fields in the class.", [&](Family const&) { return many_fields(256); }},
        {"[Defaulted] For regular classes default parameters should be specified by '__init__' method.",
         [](Family const&) { return class_builder("Defaulted").default_parameters<Integer>().define(); }},
        {"[Over] Too many default parameters.",
         [](Family const&) {
             // The class has two parameters and gets three defaults. The open-ended "Many<...>"
             // further down accepts the same three.
             return class_builder("Over<A, B>").default_parameters<Integer, Integer, Integer>().define();
         }},
        {"[Static] Independent method must not be created from method pointer: size.",
         [](Family const&) {
             // An independent method is called without an instance, which a pointer to a member
             // function cannot do without.
             return class_builder("Static").methods(method("size", &String::isEmpty).independent()).define();
         }},
        {"[methods_delete] [Stray] The method not found: m.",
         [](Family const& f) {
             // "Side" has no "m", so there is nothing to delete under that owner, even though the
             // parent "Top" does have one.
             return class_builder("Stray")
                 .extends(f.top)
                 .add_entry(Kind::methods_delete, {f.side, String("m")})
                 .define();
         }},
        {"[Stray] The method marked as 'overridden' but not override: m.",
         [](Family const& f) {
             // The mark names a class that is not among the parents and has no "m", so nothing is
             // overridden through it.
             return class_builder("Stray")
                 .extends(f.top)
                 .override_methods(f.side, method("m", [](Any const&) {}))
                 .define();
         }},
        {"[defclass] [Bottom] The method 'm' marked as overridden from 'Top', but really overrides method from: Middle.",
         [](Family const& f) {
             // "Middle" replaced the method of "Top", so it is the owner seen from "Bottom", and
             // the mark has to say so.
             return class_builder("Bottom")
                 .extends(f.middle)
                 .override_methods(f.top, method("m", [](Any const&) {}))
                 .define();
         }},
        {"[Unmarked] The method not marked as 'overridden': Middle.m.",
         [](Family const& f) {
             // Hiding an inherited member by accident is the mistake caught here: a plain methods
             // entry may not reuse an inherited name. The next case applies the rule to
             // properties.
             return class_builder("Unmarked").extends(f.middle).methods(method("m", [](Any const&) {})).define();
         }},
        {"[Unmarked] The property not marked as 'overridden': Middle.p.",
         [](Family const& f) {
             return class_builder("Unmarked").extends(f.middle).properties(property("p").value(3)).define();
         }},
        {"[Daring] It's too dangerous to override method created from pointer to a C++ method: size.",
         [](Family const& f) {
             // Even a mere request to inherit the method explicitly counts as overriding it when
             // it was made from a C++ pointer.
             return class_builder("Daring")
                 .extends(f.pointer)
                 .add_entry(Kind::methods_inherit, {f.pointer, String("size")})
                 .define();
         }},
        {"[Mixed] Independent method must not override regular and vise versa: m.",
         [](Family const& f) {
             // The method in "Top" takes an instance and this one does not, so callers could not
             // use one in place of the other.
             return class_builder("Mixed")
                 .extends(f.top)
                 .override_methods(f.top, method("m", [] {}).independent())
                 .define();
         }},
        {"[Hollow] Unable to use abstract function 'f' as method.",
         [](Family const&) { return class_builder("Hollow").methods(abstract_method("f")).define(); }},
        {"[Greedy] The property has invalid getter: p.",
         [](Family const&) {
             // The getter has a parameter beyond the instance. The next case gets the same message
             // by reading a field that the class does not have.
             return class_builder("Greedy").properties(property("p").getter([](Any const&, Any const&) {})).define();
         }},
        {"[Greedy] The property has invalid getter: p.",
         [](Family const&) { return class_builder("Greedy").properties(property("p").reads("_missing")).define(); }},
        {"[Greedy] The property has invalid setter: p.",
         [](Family const&) {
             // The field and the reads call make the getter valid, so the check goes on to the
             // setter, which has one parameter too many.
             return class_builder("Greedy")
                 .fields("_p")
                 .properties(property("p").reads("_p").setter([](Any const&, Any const&, Any const&) {}))
                 .define();
         }},
        {"[defclass] [properties_delete] [Bottom] The property 'p' marked as child method of 'Top', but really is "
         "child property of: Middle.",
         [](Family const& f) {
             // Deleting follows the same ownership rule as overriding: "Middle" has replaced "p",
             // so naming "Top" is refused.
             return class_builder("Bottom")
                 .extends(f.middle)
                 .add_entry(Kind::properties_delete, {f.top, String("p")})
                 .define();
         }},
        {"[Top] Extension cannot change module of a class.",
         [](Family const& f) { return class_builder(f.top).module("validated").define(); }},
        {"[Fixed] Unable to use magic methods '__fieldValue__' and '__setFieldValue__' in class with fixed fields.",
         [](Family const&) {
             // The fixed index puts the class under the rule for fixed fields, which cannot be
             // combined with a hook for reading fields.
             return class_builder("Fixed")
                 .fields(field("_a").fixed_index(0))
                 .methods(method("__fieldValue__", [](Any const&, Any const&) {}))
                 .define();
         }},
        {"[Listed] The parent generic class must be instantiated: List.",
         [](Family const&) { return class_builder("Listed").extends<List_Generic>().define(); }},
    };

    // One family serves the whole table, so a refused definition must leave its parents as they
    // were for the cases that follow.
    Family const family;
    for (auto const& [message, define] : refusals)
        EXPECT_EQ(error_message(define(family)), message);
    EXPECT_TRUE(many_fields(255).has_value());
    // An open-ended parameter list sets no upper limit of two, so three defaults fit.
    EXPECT_TRUE((class_builder("Many<...>").default_parameters<Integer, Integer, Integer>().define().has_value()));
    // The pointer that was refused as an independent method is accepted as a regular one.
    EXPECT_TRUE(class_builder("Member").methods(method("size", &String::isEmpty)).define().has_value());
    // The unchecked forms run none of these rules.
    EXPECT_TRUE(defclass_unchecked_impl(named("Loose", definition_entry(Kind::abstract, {}))).has_value());
}

TEST(ClassValidation, AMethodFinalInAParentStaysFinalThroughAnUncheckedClass)
{
    // Makes an "m" that answers the given number, so the result shows whose method was called.
    auto const answer = [](int64_t value) { return method("m", [value](Any const&) { return value; }); };
    auto const sealed = class_builder("SealsM").methods_final(answer(1)).define().unwrap();
    // The unchecked form lets its own "m" over the final one, and that "m" is final in turn.
    auto const loose = unchecked_cast<Class_Generic>(
        defclass_unchecked_impl(class_builder("LooseOverM").extends(sealed).methods(answer(2)).definition()).unwrap());
    EXPECT_EQ(call_method(loose(), "m"), 2);
    // Both classes must refuse an heir's override, and the message names the parent that was
    // extended, not the class where the method was first made final.
    for (auto const& [parent, name] : {std::pair{sealed, "SealsM"}, {loose, "LooseOverM"}}) {
        EXPECT_EQ(error_message(class_builder("HeirOfM").extends(parent).override_methods(parent, answer(3)).define()),
                  "[HeirOfM] Method 'm' is finalized in parent class '" + std::string(name) +
                      "' and can not be overridden.");
    }
    // Inheriting the final method without replacing it is allowed, and the heir answers 2 like its
    // parent.
    EXPECT_EQ(call_method(class_builder("PlainHeirOfM").extends(loose).define().unwrap()(), "m"), 2);
}

TEST(ClassValidation, ARefusedClassReachesNoModule)
{
    // The class has nothing left unimplemented, so marking it abstract is the fault that gets the
    // definition refused.
    Any const abstract = definition_entry(Kind::abstract, {});
    // The module is named in the same definition as the fault. If it were created before the
    // checks ran, the lookup at the end would find it.
    Any const module = definition_entry(Kind::module, {String("validated.refused")});
    List<Any> definition;
    for (Any const& item : {Any(String("Nothing")), abstract, module})
        definition.append(item);
    EXPECT_EQ(error_message(defclass_impl(definition)), "[Nothing] No need to define the class as abstract.");
    EXPECT_FALSE(find_module("validated.refused").has_value());
}

TEST(ClassValidation, MarksMayNameAnyClassOnTheWayToTheMember)
{
    Family const family;
    // "Left" and "Right" both inherit from "Top" and define nothing, so a class that extends both
    // reaches "m" and "p" of "Top" by two ways.
    auto const left = class_builder("Left").extends(family.top).define().unwrap();
    auto const right = class_builder("Right").extends(family.top).define().unwrap();
    // Any of the three names is a valid mark here, since nothing between the new class and "Top"
    // has replaced the members. Compare "Bottom" above, where "Middle" stands in between.
    for (auto const& named : {family.top, left, right}) {
        auto const joined = class_builder("Joined")
                                .extends(left)
                                .extends(right)
                                .override_methods(named, method("m", [](Any const&) { return int64_t{3}; }))
                                .add_entry(Kind::properties_delete, {named, String("p")})
                                .define();
        ASSERT_TRUE(joined.has_value()) << named.name() << ": " << error_message(joined);
        EXPECT_EQ(call_method(joined.unwrap()(), "m"), 3);
        // The deletion accepts the same three names, and afterwards the property is gone from the
        // joined class although two parents provide it.
        EXPECT_FALSE(joined.unwrap().definedProperty("p").has_value());
    }
}

TEST(MemberAdoption, AnOverrideTakesWhatItDoesNotStateFromTheMemberItOverrides)
{
    Family const family;
    // This override states its own doc and importance, which must win over those of "Top".
    auto const documented = method("m", [](Any const&) { return int64_t{5}; }).doc("Answers five.").importance(20);
    auto const heir = class_builder("Heir")
                          .extends(family.top)
                          .override_methods(family.top, documented)
                          .override_properties(family.top, property("p").value(5))
                          .define()
                          .unwrap();
    // The method of "Middle" stated nothing, so the doc, the importance of 40 and the parameter
    // name found on it come from "Top".
    auto const plain = family.middle.definedMethod("m").unwrap();
    EXPECT_EQ(I_HasDoc::cast(plain).unwrap().doc(), "Answers its count.");
    EXPECT_EQ(plain.importance(), 40);
    EXPECT_THAT(plain.signature().toString(), testing::HasSubstr("count: Integer"));
    // No count is passed: the adopted default 3 is doubled to 6.
    EXPECT_EQ(call_method(family.middle(), "m"), 6);
    auto const own = heir.definedMethod("m").unwrap();
    EXPECT_EQ(I_HasDoc::cast(own).unwrap().doc(), "Answers five.");
    EXPECT_EQ(own.importance(), 20);

    auto const property = heir.definedProperty("p").unwrap();
    EXPECT_EQ(property.doc(), "A one.");
    // The 40 set on the property in "Top" compares equal to PRIMARY.
    EXPECT_EQ(property.importance(), Importance::PRIMARY);

    // An override with another number of parameters keeps its own signature, and still takes the defaults.
    auto const top = class_builder("DefaultedTop")
                         .methods(method(
                                      "f", [](Any const&, int64_t n) { return n; }, "( self, n: Integer )")
                                      .defaults(4))
                         .define()
                         .unwrap();
    auto const wider = class_builder("Wider")
                           .extends(top)
                           .override_methods(top, method("f", [](Any const&, int64_t n, int64_t m) { return n + m; }))
                           .define()
                           .unwrap();
    auto const f = wider.definedMethod("f").unwrap();
    // The three parameters are the instance, n and m, so the override's own signature was kept
    // instead of the two of "Top".
    EXPECT_EQ(f.parameterCount(), 3);
    // Only n is passed. The adopted default fills the last parameter, m, so the result is 1 + 4 =
    // 5.
    EXPECT_EQ(call_method(wider(), "f", 1), 5);

    // Overloads of one name take the overridden doc through their multimethod, which hands it down to each.
    auto const overloaded =
        class_builder("Overloaded")
            .extends(family.top)
            .override_methods(family.top, method("m", [](Any const&, int64_t count) { return count; }),
                              method("m", [](Any const&, String const& text) { return text; }))
            .define()
            .unwrap();
    // Two methods under one name are merged into a multimethod, and the doc is checked on it first
    // and then on each overload.
    auto const merged = Multimethod_Generic::cast(overloaded.definedMethod("m").unwrap()).unwrap();
    EXPECT_EQ(I_HasDoc::cast(merged).unwrap().doc(), "Answers its count.");
    std::vector<std::string> docs;
    for (auto const& overload : merged.overloads())
        docs.push_back(I_HasDoc::cast(overload).unwrap().doc().toStdString());
    EXPECT_EQ(docs, (std::vector<std::string>{"Answers its count.", "Answers its count."}));
}

TEST(MemberAdoption, ACloneAnswersItsSignatureAfterTheOriginalAndItsClassAreGone)
{
    Family const family;
    // The variable has to outlive the block below, so it starts with a constant callable that the
    // clone then replaces.
    I_Callable_Generic clone = make_constant_callable(None());
    {
        auto const heir =
            class_builder("Transient")
                .extends(family.top)
                .override_methods(family.top, method("m", [](Any const&, int64_t count) { return count + 1; }))
                .define()
                .unwrap();
        auto const original = heir.definedMethod("m").unwrap();
        // The clone is taken from the stored object itself, before its signature was asked for in
        // this test.
        clone = unchecked_cast<I_Callable_Generic>(object_as<object_value_callable>(original).clone());
        // While the class lives, the original reports the parameter name it took from "Top".
        EXPECT_THAT(original.signature().toString(), testing::HasSubstr("count: Integer"));
    }
    // Without a class it has the signature of its own native types.
    EXPECT_EQ(clone.signature().parameterCount(), 2);
    // The body ignores its first argument, so an empty value will do, and 5 + 1 gives 6.
    EXPECT_EQ(clone(Any(), 5), 6);
}

TEST(ClassLint, WarnsOfNamesAndMissingDocsEachUnderItsOwnSwitch)
{
    // Defines a class of the given name, inside a module or outside any, and returns the warnings
    // stored with it as one text.
    auto const define = [](char const* name, bool module) {
        class_builder type(name);
        if (module)
            type.module("linted");
        // The members cover four cases: "run" and "size" have no doc, "_hidden" has an empty one
        // and "told" has a real one.
        type.methods(method("run", [] {}), method("_hidden", [] {}).doc(""))
            .properties(property("size").value(1), property("told").value(2).doc("Told."));
        std::string warnings;
        std::string const log = logged_by([&] {
            auto const made = type.define().unwrap();
            // The warnings are read from a property of the new class. When that does not give a
            // String, the cast fails and the result is an empty text.
            auto const kept = String::cast(made.propertyValue("_warnings"));
            warnings = kept ? kept.unwrap().toStdString() : "";
        });
        return warnings;
    };
    // The name starts with a small letter and docs are missing, but no switch is on, so nothing is
    // reported.
    EXPECT_EQ(define("quiet", true), "");
    {
        Warnings const names(WarningID::CLASS_NAME_FIRST_NOT_UPPER);
        // The missing docs of this class go unreported because only the switch for names is on.
        EXPECT_EQ(define("lower", true),
                  "[defclass] [lower] A name of a class must be started with an uppercase letter.");
        // The same kind of name passes without a warning when the class is given no module.
        EXPECT_EQ(define("unlisted", false), "");
        // A leading underscore is not taken for a lowercase letter.
        EXPECT_EQ(define("_under", true), "");
    }
    Warnings const docs(WarningID::CLASS_MISSING_DOC);
    // Three lines are expected: for the class, for "run" and for "size". The hidden method with
    // its empty doc and the documented property cause none.
    EXPECT_EQ(define("Undocumented", true), "[defclass] [Undocumented] Missing documentation.\n"
                                            "[defclass] [Undocumented:run] Missing method's documentation.\n"
                                            "[defclass] [Undocumented:size] Missing property's documentation.");
    EXPECT_EQ(define("Unlisted", false), "");
}

TEST(MemberAdoption, ARestatedAbstractMemberTakesWhatItDoesNotState)
{
    auto const measured = class_builder("Measured")
                              .abstract()
                              .methods_abstract(abstract_method("area", "( self ) -> Integer").doc("Measures."))
                              .define()
                              .unwrap();
    // The method is declared again with nothing but its name, so the doc and the signature can
    // only come from "Measured".
    auto const restated = class_builder("Restated")
                              .abstract()
                              .extends(measured)
                              .methods_abstract(abstract_method("area"))
                              .define()
                              .unwrap();
    auto const area = restated.definedAbstractMethod("area").unwrap();
    EXPECT_EQ(I_HasDoc::cast(area).unwrap().doc(), "Measures.");
    // The one parameter is self, from the signature text given in the parent.
    EXPECT_EQ(area.parameterCount(), 1);
}
