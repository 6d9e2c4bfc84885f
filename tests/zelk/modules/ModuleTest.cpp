/*
 * Checks how a module takes in callables, classes, properties and annotations, and what it answers
 * when it must refuse. A test takes a module of its own from `fresh_module`, adds members natively
 * or by insertion, then reads them back through the find methods, the property lookup or methods
 * called by name as a script does. A member shows up in two places, the module's table and a
 * property, so many checks compare the two by identity. Modules stay registered by name, which is
 * why names are numbered. Some tests add from several threads, or from inside a watcher or an
 * error handler, to show that no lock is held.
 */
#include "zelk/modules/Module.h"
#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Signal.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/Property.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/MessageId.h"
#include "zelk/core/watching.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/definitions/property_builder.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace zelk;
using namespace zelk::test;

namespace {

// Tests share these three callables and compare them by identity. The results matter too: `f()`
// giving 1 and `f(5)` giving 5 show which overload ran.
I_Callable_Generic const answersInteger = [] { return Integer(1); };
I_Callable_Generic const takesInteger = [](Integer const& x) { return x; };
// No test may add this one successfully: a later check expects it to have no declaring context,
// which holds only while each attempt is refused.
I_Callable_Generic const answersText = [](String const& x) { return x; };

/// The name of a module that no earlier run of a test in the process made: "module_tests." and `name`, numbered from
/// the second run on.
String fresh_module_name(char const* name)
{
    static std::map<std::string, int> runs;
    // A name not yet in the map starts at 0, so its first run is 1 and keeps the plain name. For
    // "frozen" the results are "module_tests.frozen", then "module_tests.frozen_2". The map has no
    // lock, so call this before a test starts its threads, as the tests here do.
    int const run = ++runs[name];
    return run == 1 ? String("module_tests.{}").arg(name) : String("module_tests.{}_{}").arg(name, run);
}

Module fresh_module(char const* name)
{
    return get_module(fresh_module_name(name)).unwrap();
}

size_t overload_count(Any const& member)
{
    // The pointer is null for a member that is no multimethod, so a count of 0 means a plain
    // callable, or none, rather than a multimethod without overloads.
    auto const* overloads = internal::multimethod_if(member);
    return overloads ? overloads->functions().size() : 0;
}

/// A class that nothing describes before a test asks for its Type; describing it adds it to its module.
class Undescribed : public virtual Any {
    ZELK_HANDLE(Undescribed)
};

} // namespace

Class<Undescribed> const& Undescribed::getClass()
{
    // The description runs once in a process, so only the first run of the test below meets the
    // class undescribed. A new use of `Undescribed` in an earlier test would take that case away.
    return describe_once<Undescribed>([](internal::class_builder& type) { type.module("module_tests.undescribed"); });
}

TEST(Module, AddsAnOverloadWhoseResultClassIsDescribedOnlyThen)
{
    Module const module = fresh_module("late_result");
    // Two overloads go in first, so that the third meets a multimethod that already exists.
    EXPECT_TRUE(module.addCallable("f", I_Callable_Generic([](Integer const&) { return Any(); })).has_value());
    EXPECT_TRUE(module.addCallable("f", I_Callable_Generic([](String const&) { return Any(); })).has_value());
    // Only the result type of this lambda counts; the test never calls it, so the unchecked cast
    // never runs.
    I_Callable_Generic const late = [] { return internal::unchecked_cast<Undescribed>(Any()); };
    EXPECT_TRUE(module.addCallable("f", late).has_value());
    // All three differ in their parameters (an Integer, a String, none), so each is an overload of
    // its own.
    EXPECT_EQ(overload_count(module.findCallable("f").unwrap()), 3U);
    EXPECT_TRUE(same_object(find_module("module_tests.undescribed").unwrap().findClass("Undescribed").unwrap(),
                            Undescribed::getClass()));
}

TEST(Module, ASecondCallableMakesAMultimethodThatFurtherOnesMustConformTo)
{
    Module const module = fresh_module("overloads");
    EXPECT_TRUE(module.addCallable("f", answersInteger).has_value());
    // Adding the same callable again under its name succeeds but makes no multimethod: the next
    // check still finds the plain callable itself.
    EXPECT_TRUE(module.addCallable("f", answersInteger).has_value());
    EXPECT_TRUE(same_object(module.findCallable("f").unwrap(), answersInteger));

    // The parameters differ from those of the first callable, so the member is now replaced by a
    // multimethod that holds both.
    EXPECT_TRUE(module.addCallable("f", takesInteger).has_value());
    I_Callable_Generic const f = module.findCallable("f").unwrap();
    EXPECT_EQ(overload_count(f), 2U);
    // The table and the property must give the same object. If the multimethod replaced the
    // callable in only one of them, native code and scripts would see different members.
    EXPECT_TRUE(same_object(internal::property_value_of_impl(module, meta_property_untyped("f")), f));
    EXPECT_TRUE(same_object(internal::object_as<internal::object_value_callable>(f).declaring_context(), module));
    // No argument selects `answersInteger`, and one Integer selects `takesInteger`.
    EXPECT_EQ(f(), 1);
    EXPECT_EQ(f(5), 5);

    // The multimethod's result type is now Integer: a text overload is refused and nothing changes.
    EXPECT_EQ(error_message(module.addCallable("f", answersText)),
              "Return type of the function doesn't match: String and Integer.");
    EXPECT_EQ(overload_count(module.findCallable("f").unwrap()), 2U);
    // A refused callable must not be left pointing at the module, so the context may be set only
    // for a callable that is taken.
    EXPECT_FALSE(
        internal::object_of(internal::object_as<internal::object_value_callable>(answersText).declaring_context()));

    // The property that shows a member is as important as the member.
    I_Callable_Generic const important = [](String const& x) { return x; };
    // The importance is set before the callable is added, so the property made for "g" can carry
    // it. Neither overload of "f" was given one, so "f" shows the default.
    important.setImportance(Importance::PRIMARY);
    EXPECT_TRUE(module.addCallable("g", important).has_value());
    EXPECT_EQ(property_of(module, meta_property_untyped("g")).unwrap().importance(), Importance::PRIMARY);
    EXPECT_EQ(property_of(module, meta_property_untyped("f")).unwrap().importance(), Importance::DEFAULT);
}

TEST(Module, AFrozenModuleAddsNothingAndSaysSo)
{
    Module const module = fresh_module("frozen");
    EXPECT_TRUE(module.addCallable("f", answersInteger).has_value());
    EXPECT_TRUE(module.addCallable("f", takesInteger).has_value());
    Any const f = module.findCallable("f").unwrap();
    // This freezes only the map in the function slot, not the module, so the refusal has to come
    // from the table and be passed on by `addCallable`.
    internal::object_of(internal::slot_value(module, Module::$_funcs.index))->freeze();
    I_Callable_Generic const second = [] { return Integer(2); };
    // The two names cover both kinds of change: "f" would extend an existing member, "g" would add
    // a new entry.
    EXPECT_EQ(error_message(module.addCallable("f", second)), error_message(Error::frozen()));
    EXPECT_EQ(error_message(module.addCallable("g", second)), error_message(Error::frozen()));
    EXPECT_TRUE(same_object(module.findCallable("f").unwrap(), f));
    // `f` was fetched before the refused call, so this count also shows that the multimethod was
    // not extended in place before the table refused.
    EXPECT_EQ(overload_count(f), 2U);
    EXPECT_FALSE(module.findCallable("g"));
}

TEST(Module, TellsTheWatchersOfItsMapsWithNoLockHeld)
{
    Module const module = fresh_module("watched");
    Module const other = fresh_module("watched_other");
    std::vector<std::string> heard;
    // Another thread registers while a watcher runs; it would wait for ever if the watcher ran under a lock.
    I_Callable<None> const watcher = [&](int64_t, Any const& key) {
        std::string const name = String::cast(key).unwrap().toStdString();
        // The join makes the watcher wait until the other thread has registered. That thread adds
        // to `other`, whose map is not watched, so the watcher does not set itself off again.
        std::thread([&] { (void)other.addCallable(String(name), answersInteger); }).join();
        heard.push_back(name);
    };
    // The watched object is the map in the slot, not the module, so the key that the watcher gets
    // is the name of the function.
    Any const funcs = internal::slot_value(module, Module::$_funcs.index);
    ASSERT_TRUE(watch(funcs, watcher).has_value());
    EXPECT_TRUE(module.addCallable("f", answersInteger).has_value());
    EXPECT_TRUE(module.addCallable("f", takesInteger).has_value());
    // The watcher holds references to locals of this test while the map lives on with the
    // registered module, so it has to be taken off before the test ends.
    EXPECT_TRUE(unwatch(funcs, watcher));
    // The first "f" is heard when the callable goes in, the second when the multimethod takes its
    // place.
    EXPECT_EQ(heard, (std::vector<std::string>{"f", "f"}));
    // The watcher added `answersInteger` to `other` twice under "f". The repeat changes nothing,
    // so the plain callable is still there.
    EXPECT_TRUE(same_object(other.findCallable("f").unwrap(), answersInteger));
}

TEST(Module, AnErrorHandlerThatAddsAMemberRunsWithNoLockHeld)
{
    Module const module = fresh_module("handled");
    Module const other = fresh_module("handled_other");
    EXPECT_TRUE(module.addCallable("f", answersInteger).has_value());
    EXPECT_TRUE(module.addCallable("f", takesInteger).has_value());
    int handled = 0;
    // The handler captures `handled` and `other` by reference, so it must not stay installed past
    // this test.
    I_Callable<None> const handler = [&](Error const&) {
        ++handled;
        (void)other.addCallable("added", answersInteger);
    };
    // Installing answers the handler that was there before. It is put back right after the refused
    // call, ahead of the checks, so that errors made by the checks do not reach this handler.
    auto const before = Error::installErrorHandler(handler);
    Any const refused = module.addCallable("f", answersText);
    (void)Error::installErrorHandler(before);
    EXPECT_EQ(error_message(refused), "Return type of the function doesn't match: String and Integer.");
    // At least one call is required, not exactly one, so the test does not depend on how many
    // errors the refusal creates.
    EXPECT_GE(handled, 1);
    EXPECT_TRUE(same_object(other.findCallable("added").unwrap(), answersInteger));
}

TEST(Module, AMemberTableThatCannotTakeTheMemberIsTheAnswerAndChangesNothing)
{
    // Builds a class that belongs to no module. Its declaring context is therefore empty at first,
    // and the checks below can tell whether a refused `addClass` set it.
    auto const lone = [](char const* name) { return internal::class_builder(name).define().unwrap(); };
    // A frozen table refuses a class, as it refuses a callable.
    Module const frozen = fresh_module("frozen_classes");
    internal::object_of(internal::slot_value(frozen, Module::$_classes.index))->freeze();
    Class_Generic const refused = lone("RefusedByAFrozenModule");
    EXPECT_EQ(error_message(frozen.addClass(refused)), error_message(Error::frozen()));
    EXPECT_FALSE(frozen.findClass("RefusedByAFrozenModule"));
    EXPECT_FALSE(internal::object_of(internal::object_as<internal::object_value_class>(refused).declaring_context()));
    // The module's insertion hook answers the refusal of the class that the property holds.
    EXPECT_EQ(error_message(insert_property_value(frozen, meta_property_untyped("Real"), Float::getClass())),
              error_message(Error::frozen()));
    // Neither the class table nor the properties may keep a trace of the refused class; a property
    // left behind would show scripts a member that the module never took.
    EXPECT_FALSE(frozen.findClass("Real"));
    EXPECT_FALSE(own_property_of(frozen, meta_property_untyped("Real")));
    // The number 7 is neither a class nor a callable, so the frozen class table has no say and the
    // property goes in.
    ASSERT_TRUE(insert_property_value(frozen, meta_property_untyped("Kept"), 7).has_value());
    // Replacing that value by a class does involve the frozen table. It is refused, and the old
    // value 7 must still be readable afterwards.
    EXPECT_FALSE(insert_property_value(frozen, meta_property_untyped("Kept"), Float::getClass()).has_value());
    EXPECT_EQ(internal::property_value_of_impl(frozen, meta_property_untyped("Kept")), 7);

    // A table field that holds anything but a table reads as empty, and adding to it is the shared internal Error.
    Module const broken = fresh_module("broken_tables");
    // Overwrites the slots directly, so that each holds a value of the wrong type: an Integer for
    // the functions, a String for the classes.
    internal::set_slot_value(broken, Module::$_funcs.index, Integer(1));
    internal::set_slot_value(broken, Module::$_classes.index, String("classes"));
    EXPECT_FALSE(broken.findCallable("f"));
    EXPECT_FALSE(broken.findClass("Integer"));
    EXPECT_EQ(broken.callables().length(), 0);
    EXPECT_EQ(broken.classes().length(), 0);
    Class_Generic const unlisted = lone("RefusedByABrokenModule");
    // A new callable is needed here. The shared ones are added to modules by other tests, so their
    // declaring context need not be empty.
    I_Callable_Generic const function = [] { return Integer(3); };
    // The two results are turned into `Any` so that one loop can check both. The check is by
    // identity, since an equal message would not prove that it is the shared Error.
    for (Any const& answer : {Any(broken.addCallable("f", function)), Any(broken.addClass(unlisted))})
        EXPECT_TRUE(same_object(answer, Error::internal())) << answer;
    EXPECT_FALSE(
        internal::object_of(internal::object_as<internal::object_value_callable>(function).declaring_context()));
    EXPECT_FALSE(internal::object_of(internal::object_as<internal::object_value_class>(unlisted).declaring_context()));
}

TEST(Module, CallablesAddedAtOnceUnderOneNameAllEndInItsMultimethod)
{
    Module const module = fresh_module("racing");
    // Each name gives the two adding threads one more chance to meet, as both walk the names in
    // the same order.
    constexpr int NAMES = 50;
    // A third thread reads the members as they are published; it sees each as absent, the first or the multimethod.
    std::atomic<int> strange{0};
    ::test::run_together(3, [&](int thread) {
        for (int index = 0; index < NAMES; ++index) {
            String const name = String("f{}").arg(index);
            if (thread == 2) {
                // Reads through the property rather than `findCallable`, so the reader sees what a
                // script would see at that moment.
                Any const seen = internal::property_value_of_impl(module, meta_property_untyped(name));
                // Adds 1 for a value that is none of the four allowed: an error for an absent
                // name, a multimethod, or one of the two callables themselves. The counter is
                // atomic because it is shared with the test's own thread.
                strange += !internal::is_error_result(seen) && !internal::multimethod_if(seen) &&
                           !same_object(seen, answersInteger) && !same_object(seen, takesInteger);
            } else {
                (void)module.addCallable(name, thread ? answersInteger : takesInteger);
            }
        }
    });
    EXPECT_EQ(strange, 0);
    for (int index = 0; index < NAMES; ++index) {
        String const name = String("f{}").arg(index);
        I_Callable_Generic const f = module.findCallable(name).unwrap();
        // Two overloads mean that neither add was lost. If both threads had found the name free
        // and each had stored its callable, the later one would stand alone and the count would be
        // 0.
        EXPECT_EQ(overload_count(f), 2U) << name;
        EXPECT_TRUE(same_object(internal::property_value_of_impl(module, meta_property_untyped(name)), f)) << name;
    }
}

TEST(Module, ScriptsReachItsMembersThroughItsClass)
{
    // The name is kept because the module's "name" property must answer it in full, prefix
    // included, further down.
    String const name = fresh_module_name("scripted");
    Module const module = get_module(name).unwrap();
    auto const call = [&](char const* name, auto const&... arguments) {
        // Finds the method by name and passes the module as the first argument, since a method
        // fetched this way is not bound to its receiver.
        return method_of(module, meta_method_untyped(name)).unwrap()(module, arguments...);
    };
    auto const read = [&](char const* name) {
        return internal::property_value_of_impl(module, meta_property_untyped(name));
    };

    // One name serves both forms: the callable's own name, or the one given.
    I_Callable_Generic const twice = method("twice", [](int64_t n) { return 2 * n; }, "n").to_method();
    // The second call in the message is evaluated only when the check fails, so a passing run adds
    // `twice` once.
    EXPECT_FALSE(Error::cast(call("addCallable", twice))) << call("addCallable", twice);
    EXPECT_FALSE(Error::cast(call("addCallable", "answer", answersInteger)));
    EXPECT_TRUE(same_object(call("findCallable", "twice"), twice));
    EXPECT_TRUE(same_object(module.findCallable("answer").unwrap(), answersInteger));
    // A value that is no callable is refused by both, and adds nothing.
    EXPECT_TRUE(Error::cast(call("addCallable", "none", 5)));
    EXPECT_FALSE(module.findCallable("none"));

    // Each read is a new map.
    Any const callables = read("callables");
    ASSERT_TRUE(is<HashMap_Generic>(callables)) << callables;
    // The two entries are "twice" and "answer"; the refused "none" is not counted.
    EXPECT_EQ(HashMap_Generic::cast(callables).unwrap().length(), 2);
    EXPECT_FALSE(same_object(read("callables"), callables));

    // A class that is only the value of a property is found natively, not by scripts.
    EXPECT_TRUE(raw_insert_property_value(module, meta_property_untyped("Number"), Integer::getClass()).has_value());
    EXPECT_TRUE(same_object(module.findClass("Number").unwrap(), Integer::getClass()));
    EXPECT_TRUE(is_none(call("findClass", "Number")));
    // A property inserted through the module registers the class or callable that it holds.
    EXPECT_TRUE(insert_property_value(module, meta_property_untyped("Real"), Float::getClass()).has_value());
    EXPECT_TRUE(same_object(call("findClass", "Real"), Float::getClass()));
    // One callable may stand under several names: `twice` is already registered under its own.
    EXPECT_TRUE(insert_property_value(module, meta_property_untyped("again"), twice).has_value());
    EXPECT_TRUE(same_object(module.findCallable("again").unwrap(), twice));
    // `addClass` files the class under its own name, "Integer", although the same class is already
    // the value of the property "Number".
    EXPECT_FALSE(Error::cast(call("addClass", Integer::getClass())));
    EXPECT_TRUE(same_object(call("findClass", "Integer"), Integer::getClass()));

    // A module without documentation answers an empty String, not none.
    EXPECT_EQ(read("doc"), String());
    EXPECT_TRUE(internal::set_property_value_impl(module, meta_property_untyped("doc"), String("Tools.")).has_value());
    EXPECT_EQ(read("doc"), String("Tools."));
    EXPECT_EQ(read("name"), name);
    EXPECT_EQ(read("importance"), Importance(Importance::DEFAULT));
    // Calling the class as a constructor is refused, so a script cannot make a module this way.
    EXPECT_THAT(error_message(I_Callable_Generic(Module::getClass())("x")),
                testing::HasSubstr("Unable to create instance of the abstract class"));
    // Its "__init__" has no body, by key or through the builtin alike.
    auto const callMethod = I_Callable_Generic::cast(find_function("zelk.call_method")).unwrap();
    for (Any const& answer : {Any(call_method(module, "__init__", "x")), callMethod(module, "__init__", "x")})
        EXPECT_EQ(error_message(answer), "[__init__] Unable to call an abstract function.");
}

TEST(Module, RegisteredPropertiesReachTheModuleThroughItsHook)
{
    Module const module = fresh_module("registered");
    // Kept as a local string because `path.c_str()` is used by the registrations below; a pointer
    // into a temporary would dangle.
    std::string const path = module.name().toStdString();
    auto const call = [&](char const* name, auto const&... arguments) {
        return method_of(module, meta_method_untyped(name)).unwrap()(module, arguments...);
    };

    // A class that a constant property holds is added to the module, so scripts find it too.
    internal::register_property(path.c_str(), property("Real").value(Float::getClass()));
    EXPECT_TRUE(same_object(call("findClass", "Real"), Float::getClass()));
    // A computing property is the module's own, and its getter runs on each read.
    internal::register_property(path.c_str(), property("seven").getter([] { return Integer(7); }));
    // The getter takes no arguments, not even the module, and the property still counts as the
    // module's own.
    EXPECT_TRUE(own_property_of(module, meta_property_untyped("seven")).has_value());
    EXPECT_EQ(internal::property_value_of_impl(module, meta_property_untyped("seven")), Integer(7));
    // A path that names no module registers nothing, and says nothing.
    EXPECT_NO_THROW(internal::register_property("module_tests..nowhere", property("lost").value(1)));
    EXPECT_FALSE(find_module("module_tests..nowhere"));
}

TEST(Module, KeepsBothOfTwoFirstAnnotationsMadeAtOnce)
{
    // Only a module without annotations can show two first ones colliding, so each round takes a
    // new module, and twenty rounds give the threads more chances to overlap.
    for (int round = 0; round < 20; ++round) {
        Module const module = fresh_module(String("annotated{}").arg(round).toStdString().c_str());
        ::test::run_together(2, [&](int thread) { module.setAnnotation(thread ? "a" : "b", thread); });
        EXPECT_TRUE(module.hasAnnotation("a") && module.hasAnnotation("b")) << round;
    }
    Module const module = fresh_module("annotated");
    // An empty name is ignored without an error, and the map stays empty.
    module.setAnnotation("", 1);
    EXPECT_EQ(module.annotations().length(), 0);
    // A missing annotation reads as none, not as an Error.
    EXPECT_TRUE(is_none(module.annotationValue("missing")));
    module.setAnnotation("kind", "tools");
    EXPECT_EQ(module.annotationValue("kind").unwrap(), String("tools"));
    module.removeAnnotation("kind");
    EXPECT_FALSE(module.hasAnnotation("kind"));

    // Each change that the map takes tells the module's watchers; one that changes nothing is silent.
    Recorder recorder(module);
    module.setAnnotation("kind", "tools");
    // Setting the same value again still counts as a change that the map takes. With the first set
    // and the first removal that makes three messages; the second removal and the empty name add
    // none.
    module.setAnnotation("kind", "tools");
    module.removeAnnotation("kind");
    module.removeAnnotation("kind");
    module.setAnnotation("", 2);
    // A recorded line is the number of the message, a space and the name of the property that
    // changed.
    std::string const changed = std::to_string(static_cast<int>(MessageId::PROPERTY_CHANGED)) + " annotations";
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{changed, changed, changed}));
}

TEST(Module, ReplacesAClassOfTheSameNameSilently)
{
    Module const module = fresh_module("replaced");
    // Two separate class objects with one name. Unlike callables, which are joined into a
    // multimethod, the later class takes the place of the earlier one.
    Class_Generic const first = internal::class_builder("Twin").define().unwrap();
    Class_Generic const second = internal::class_builder("Twin").define().unwrap();
    EXPECT_TRUE(module.addClass(first).has_value());
    EXPECT_TRUE(module.addClass(second).has_value());
    EXPECT_TRUE(same_object(module.findClass("Twin").unwrap(), second));
    // The table is keyed by name, so the replacement leaves one entry, not two.
    EXPECT_EQ(module.classes().length(), 1);
}

TEST(Module, KeepsTheDocsOfItsMembersAsWritten)
{
    auto const doc = [](Any const& callable) { return I_HasDoc::cast(callable).unwrap().doc().toStdString(); };
    Module const module = fresh_module("documented");
    // These texts are compared letter by letter, so a change to the wording of a member's doc must
    // be made here as well.
    EXPECT_EQ(doc(method_of(module, Module::$findCallable).unwrap()),
              "Search for a child callable object by it's name.");
    EXPECT_EQ(doc(method_of(module, Module::$findClass).unwrap()), "Search for a child class by it's name.");
    auto const adding =
        Multimethod_Generic::cast(method_of(module, Module::$addCallable).unwrap()).unwrap().overloads();
    // An assertion that ends the test, because the two reads by index below need both overloads to
    // exist. Their order counts too: the form with the function comes first.
    ASSERT_EQ(adding.length(), 2);
    EXPECT_EQ(doc(adding.at(0).unwrap()), "Adds a function to the module.");
    EXPECT_EQ(doc(adding.at(1).unwrap()), "Adds a callable objectn to the module.");
    EXPECT_EQ(doc(method_of(Signal(), Signal::$swap).unwrap()), "Swaps slots between signals..");
}
