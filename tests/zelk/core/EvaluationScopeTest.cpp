/*
 * Exercises a scope handle that carries optional maps for locals, globals and out-locals, a self
 * value and a global object class, first through its C++ methods and then through the class object
 * that scripts call. Comparing with same_object tells a shared object from a copy, which is how
 * the cases establish what a scope aliases and what a clone duplicates. The thread case changes
 * the current scope of the running thread, so it has to start with none set and clears it at its
 * end.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/modules/display.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_class.h"

#include <thread>

using namespace zelk;
using namespace zelk::test;

namespace {

/// What `name` holds in the map of a scope, or "none" when there is no map.
std::string variable(EvaluationScope::Variables const& map, char const* name)
{
    // The option is tested before it is unwrapped. The text comes from display, so the integer 1
    // reads as 1 while a string keeps its quotes, as in 'text'.
    return map ? display(map.unwrap().get(name).unwrap()).toStdString() : "none";
}

// Looks the method up on the class object, so no instance is needed. The name must be one that the
// class has, because the lookup is dereferenced at once.
Any call_class_method(char const* name, auto const&... arguments)
{
    auto const& type = internal::object_as<internal::object_value_class>(EvaluationScope::getClass());
    return internal::call_with(type.find_method(meta_method_untyped(name))->value, arguments...);
}

} // namespace

TEST(EvaluationScope, ANewScopeHoldsOnlyWhatItWasGiven)
{
    EvaluationScope const empty;
    EXPECT_FALSE(empty.locals().has_value());
    EXPECT_FALSE(empty.globals().has_value());
    EXPECT_FALSE(empty.outLocals().has_value());
    EXPECT_FALSE(empty.globalObjectClass().has_value());
    EXPECT_FALSE(internal::object_of(empty.self()));

    // The name a is listed twice: the map ends with two entries and keeps the first value, 1, not
    // the later 3.
    EvaluationScope const listed{{"a", 1}, {"b", 2}, {"a", 3}};
    EXPECT_EQ(listed.locals().unwrap().size(), 2u);
    EXPECT_EQ(variable(listed.locals(), "a"), "1");

    EvaluationScope const single("x", "text");
    EXPECT_EQ(single.locals().unwrap().size(), 1u);
    EXPECT_EQ(variable(single.locals(), "x"), "'text'");

    HashMap<String, Any> const globals;
    HashMap<String, Any> const out;
    EvaluationScope const full(single.locals().unwrap(), globals, out);
    // The scope holds the very maps it was given, so a change made through either handle shows in
    // the other.
    EXPECT_TRUE(same_object(full.locals(), single.locals()));
    EXPECT_TRUE(same_object(full.globals(), globals));
    EXPECT_TRUE(same_object(full.outLocals(), out));

    // A reset leaves the option empty, which is different from holding an empty map.
    full.resetLocals();
    full.setGlobalObjectClass(EvaluationScope::getClass());
    EXPECT_FALSE(full.locals().has_value());
    EXPECT_TRUE(same_object(full.globalObjectClass(), EvaluationScope::getClass()));
    full.resetGlobalObjectClass();
    EXPECT_FALSE(full.globalObjectClass().has_value());
}

TEST(EvaluationScope, ACloneCopiesTheThreeMapsAndSharesTheRest)
{
    HashMap<String, Any> const out;
    out.set("kept", 1).unwrap();
    EvaluationScope const source({{"a", 1}}, HashMap<String, Any>(), out);
    // With the globals gone, the clone has to carry the absence over instead of making an empty
    // map.
    source.resetGlobals();
    Any const self = List<Integer>{{1, 2}};
    source.setSelf(self);

    EvaluationScope const copy = source.clone();
    EXPECT_FALSE(copy.globals().has_value());
    EXPECT_TRUE(same_object(copy.self(), self));
    ASSERT_TRUE(copy.outLocals().has_value());
    EXPECT_FALSE(same_object(copy.outLocals(), out));
    EXPECT_EQ(variable(copy.locals(), "a"), "1");

    // The write goes to the clone's own map: out still has only "kept", while the clone's map has
    // "kept" and "added".
    copy.outLocals().unwrap().set("added", 2).unwrap();
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(copy.outLocals().unwrap().size(), 2u);

    Any const fromScript = call_method(source, "clone").unwrap();
    EXPECT_EQ(variable(EvaluationScope::cast(fromScript).unwrap().locals(), "a"), "1");
}

TEST(EvaluationScope, TheCurrentScopeBelongsToItsThread)
{
    EvaluationScope const scope("a", 1);
    EXPECT_FALSE(EvaluationScope::currentScope().has_value());
    EvaluationScope::setCurrentScope(scope);
    EXPECT_TRUE(same_object(EvaluationScope::currentScope(), scope));

    bool otherSawNone = false;
    // The list serves as a probe: the other scope takes a reference to it, and a count back at 1
    // shows that this scope was destroyed.
    Any const held = List<Integer>{};
    // The join ends the thread within this statement, so the captured bool can be read afterwards
    // without a race.
    std::thread([&] {
        otherSawNone = !EvaluationScope::currentScope().has_value();
        EvaluationScope const own;
        own.setSelf(held);
        EvaluationScope::setCurrentScope(own);
    }).join();
    EXPECT_TRUE(otherSawNone);
    // The other thread's scope went with the thread.
    EXPECT_EQ(internal::object_of(held)->strong_count(), 1u);
    EXPECT_TRUE(same_object(EvaluationScope::currentScope(), scope));

    EvaluationScope::resetCurrentScope();
    EXPECT_FALSE(EvaluationScope::currentScope().has_value());
}

TEST(EvaluationScope, ScriptsMakeReadAndConvertScopes)
{
    EXPECT_TRUE(same_object(find_class("zelk.EvaluationScope"), EvaluationScope::getClass()));

    HashMap<String, Any> const locals;
    locals.set("v", 7).unwrap();
    auto const made = EvaluationScope::cast(EvaluationScope::getClass()(locals));
    // The streamed call runs only if the assertion fails; it calls the class again to print what
    // came back in place of a scope.
    ASSERT_TRUE(made.has_value()) << EvaluationScope::getClass()(locals);
    EXPECT_TRUE(same_object(made.unwrap().locals(), locals));
    EXPECT_FALSE(made.unwrap().globals().has_value());

    // None is accepted as a value and clears the map. A value of a wrong type is refused with an
    // Error that names the field _locals, not the property locals.
    EXPECT_TRUE(made.unwrap().setPropertyValue("locals", None()).has_value());
    EXPECT_EQ(made.unwrap().propertyValue("locals"), None());
    EXPECT_THAT(error_message(made.unwrap().setPropertyValue("locals", 5)), testing::HasSubstr("_locals"));

    auto const converted = EvaluationScope::cast(call_class_method("__tryFrom__", locals, None()));
    ASSERT_TRUE(converted.has_value());
    EXPECT_TRUE(same_object(converted.unwrap().locals(), locals));
    EXPECT_EQ(call_class_method("__tryFrom__", 5, None()), None());
    // The map is empty, so it is the key type that rules it out, not an entry. A refused
    // conversion gives None, not an Error.
    EXPECT_EQ(call_class_method("__tryFrom__", HashMap<Integer, Any>(), None()), None());
}
