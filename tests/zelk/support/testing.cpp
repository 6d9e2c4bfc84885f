/*
 * Holds the helpers that the object system's tests share, and starts that system before the first
 * test runs. The expectation helpers report through GoogleTest and put a caller's label, or the
 * type and value they checked, into the message. Others build small classes, prototypes and
 * computed values out of lambdas, some of which capture their arguments by reference and so read
 * the caller's variables at call time. The recorder registers a closure with an object and must
 * take it off again before its own memory goes.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/classes/Field.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/List.h"
#include "zelk/core/Computed.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/modules/display.h"
#include "zelk/modules/startup.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/string_builder.h"

namespace zelk {
namespace {

// A fatal failure in SetUp keeps GoogleTest from running the tests, so none of them meets a system
// that did not start.
class StartedSystem : public ::testing::Environment {
    void SetUp() override { ASSERT_TRUE(zelk_init()); }
};

// Registration happens while this variable is initialized, before main runs the tests. GoogleTest
// takes ownership of the environment and deletes it, so nothing here may.
[[maybe_unused]] auto const* const g_environment = ::testing::AddGlobalTestEnvironment(new StartedSystem);

} // namespace

std::ostream& operator<<(std::ostream& stream, Any const& value)
{
    return stream << display(value).toStdString();
}

std::string test::error_message(Any const& value)
{
    auto const error = Error::cast(value);
    return error ? error.unwrap().message().toStdString() : "no error: " + display(value).toStdString();
}

Any test::definition_entry(internal::DefClassEntries kind, std::initializer_list<Any> items)
{
    List<Any> made;
    // The kind goes in first, as a plain integer, and the items follow in their given order, so
    // item i sits at index i + 1.
    made.append(static_cast<int64_t>(kind));
    for (Any const& item : items)
        made.append(item);
    return made;
}

bool test::same_object(Any const& a, Any const& b)
{
    return internal::object_of(a) == internal::object_of(b);
}

void test::expect_plain_closure(Any const& callable, char const* name, bool plain)
{
    auto const* member = internal::object_if<internal::object_value_callable>(callable);
    // The assertion ends the helper when the value is no closure, since the lines below read
    // through the pointer.
    ASSERT_TRUE(member) << name;
    EXPECT_EQ(member->is_method_pointer(), !plain) << name;
    EXPECT_EQ(member->is_same(internal::object_as<internal::object_value_callable>(member->clone())), plain) << name;
    EXPECT_EQ(member->is_same(*member), plain) << name;
}

std::string test::logged_by(std::function<void()> const& action)
{
    // Both streams are captured before the action runs. The error text is fetched first only so
    // that it can be appended: the answer still starts with standard output, and the order in time
    // between the two streams is lost.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    action();
    std::string const errors = testing::internal::GetCapturedStderr();
    return testing::internal::GetCapturedStdout() + errors;
}

void test::expect_let_go_at_the_end(std::function<Any(Any& value)> const& make, std::string const& what)
{
    // The first pass drops the last reference of any kind, the second leaves a weak one, so both
    // ways of ending an object are covered.
    for (bool const weaklyHeld : {false, true}) {
        Any value;
        Any const held = make(value);
        // The two references are `held` itself and the one inside the object in `value`. Any other
        // count means that `make` kept or lost a reference, and the check after the drop would
        // prove nothing.
        EXPECT_EQ(internal::object_of(held)->strong_count(), 2U) << what;
        // The raw pointer is taken while `value` still holds the object. The weak count added to
        // it keeps the memory valid after the drop, so that release_weak can still be called on
        // it.
        internal::object_value* const weak = weaklyHeld ? internal::object_of(value) : nullptr;
        if (weak)
            weak->retain_weak();
        value = {};
        EXPECT_EQ(internal::object_of(held)->strong_count(), 1U) << what << (weaklyHeld ? ", weakly held" : "");
        if (weak)
            weak->release_weak();
    }
}

std::string test::bad_option_message(std::function<void()> const& action)
{
    // Only this exception type is caught; any other passes through to the test and fails it there.
    try {
        action();
    } catch (internal::bad_option_access const& refusal) {
        return refusal.what();
    }
    return {};
}

void test::expect_undocumented(Class_Generic const& type, std::vector<char const*> const& members)
{
    for (char const* member : members) {
        String const name(member);
        Option<String> doc;
        // Methods are searched first, then properties, then fields, so a name defined as more than
        // one kind is checked as the first of these. A name found in none leaves `doc` empty, and
        // the assertion below then ends the whole check at that member.
        if (auto const methods = type.definedMethods(); methods.contains(name).unwrap())
            doc = I_HasDoc::cast(methods.get(name).unwrap()).unwrap().doc();
        else if (auto const properties = type.definedProperties(); properties.contains(name).unwrap())
            doc = Property::cast(properties.get(name).unwrap()).unwrap().doc();
        else if (auto const fields = type.definedFields(); fields.contains(name).unwrap())
            doc = Field::cast(fields.get(name).unwrap()).unwrap().doc();
        ASSERT_TRUE(doc.has_value()) << type.name() << " has no member " << member;
        EXPECT_EQ(doc.unwrap(), String()) << type.name() << "." << member;
    }
}

std::vector<std::string> test::text_keys_of(I_Map_Generic const& map)
{
    std::vector<std::string> keys;
    for (Any const& key : map.keys().unwrap())
        keys.push_back(String::cast(key).unwrap().toStdString());
    return keys;
}

Class_Generic test::same_while_not_empty(char const* name, Any const& holder, int& asked)
{
    // The lambda keeps references to `holder` and `asked`, so it sees the length at the moment of
    // each comparison, not the one at definition. Its two arguments are ignored: emptiness alone
    // decides.
    return class_builder(name)
        .methods(method("__isSame__",
                        [&holder, &asked](Any const&, Any const&) {
                            ++asked;
                            if (auto const* list = internal::object_if<internal::object_value_list>(holder))
                                return list->length() > 0;
                            return internal::object_as<internal::object_value_hash_map>(holder).length() > 0;
                        }))
        .define()
        .unwrap();
}

Class_Generic test::answering_class(char const* name, char const* property, Any const& answer)
{
    return class_builder(name)
        .properties(zelk::property(property).getter([&answer](Any const&) { return answer; }))
        .define()
        .unwrap();
}

internal::method_builder test::method_hook(char const* name, char const* said)
{
    // Both texts are copied into the closure, because the method may be called long after the
    // caller's pointers are gone. `said` is copied once more into the callable that is answered,
    // which can outlive the hook.
    return method("__method__",
                  [name = std::string(name),
                   said = std::string(said)](Any const&, String const& asked) -> Option<I_Callable_Generic> {
                      if (asked.toStdString() != name)
                          return None();
                      return I_Callable_Generic([said](Any const&) { return String(said); });
                  });
}

Any test::lazy(Any const& value)
{
    // The value is captured by copy, so the computed value keeps its own handle and needs nothing
    // from the caller afterwards.
    return Computed_Generic::createInstance(Any::getType(), [value] { return value; });
}

Any test::instance_over(Any const& prototype)
{
    Any heir = internal::class_builder("Heir").define().unwrap()();
    internal::object_of(heir)->set_prototype(prototype);
    return heir;
}

Any test::list_over(Any const& prototype)
{
    Any heir = List<Any>();
    internal::object_of(heir)->set_prototype(prototype);
    return heir;
}

void test::expect_predicate(Type const& type, Any const& value, bool accepted)
{
    // The predicate is asked directly, then through a union with Integer. The value must be no
    // Integer where `accepted` is false: the union's other part would accept it, and the second
    // expectation would fail.
    EXPECT_EQ(internal::mask_accepts(type, value), accepted) << type << " " << value;
    EXPECT_EQ(Type::unionOf(List<Type>{type, Integer::getType()}).matches(value), accepted) << type << " " << value;
}

void test::expect_predicates(std::initializer_list<predicate_case> cases)
{
    for (auto const& [type, value, accepted] : cases)
        expect_predicate(type, value, accepted);
}

// The closure captures `this`, which is why a recorder cannot be copied and why the destructor has
// to unregister it.
test::Recorder::Recorder(Any const& watched) : _watched(internal::make_weak_ref(watched))
{
    _watcher = internal::make_closure([this](int64_t message, Any const& value) {
        string_builder text;
        internal::append_display_text(text, value, false);
        _messages.push_back(std::to_string(message) + " " + text.build().toStdString());
    });
    internal::object_of(watched)->watch(_watcher);
}

test::Recorder::~Recorder()
{
    // The unwrapped handle holds the object for the whole statement. If the watched object is
    // already gone, the handle is empty and there is nothing to unregister from.
    if (Any const watched = internal::unwrap(_watched); internal::object_of(watched))
        internal::object_of(watched)->unwatch(_watcher);
}

std::vector<std::string> test::Recorder::take()
{
    // The exchange leaves an empty list behind, so each message is handed out once.
    return std::exchange(_messages, {});
}

} // namespace zelk
