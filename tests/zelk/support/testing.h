#pragma once

#include "zelk/classes/describe.h"
#include "zelk/core/BadArgument.h"
#include "zelk/core/WarningID.h"
#include "zelk/definitions/DefClassEntries.h"

#include <gmock/gmock.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// What every test of the object system wants. `zelk_init` has run before the first test starts.

namespace zelk {

class I_Map_Generic;

/// Lets a failed expectation show a value.
std::ostream& operator<<(std::ostream& stream, Any const& value);

namespace test {

/// The message of the Error that `value` is or stands for; "no error: ..." for any other value.
std::string error_message(Any const& value);

/// Whether the two handles hold one object.
bool same_object(Any const& a, Any const& b);

/// Expects `callable` to be a closure over a plain function, the same as itself and as its clone, when `plain` is set,
/// and else a closure over a member function of a handle, the same as nothing. `name` goes into the messages.
void expect_plain_closure(Any const& callable, char const* name, bool plain);

/// Expects each of `members`, a method, property or field that `type` defines or inherits, to carry no doc.
void expect_undocumented(Class_Generic const& type, std::vector<char const*> const& members);

/// What `action` writes to standard output and then what it writes to standard error: the default logger writes the
/// messages of INFO and WARNING records to the one and those of ERROR and CRITICAL records to the other.
std::string logged_by(std::function<void()> const& action);

/// Calls `make`, which gives `value` an object and answers another that only that object holds besides the answer,
/// and drops `value`: twice, once with nothing else left on it and once with a weak reference left, whose object then
/// lets go of its contents while its memory stays. Expects what it held to be let go each time; `what` goes into the
/// messages.
void expect_let_go_at_the_end(std::function<Any(Any& value)> const& make, std::string const& what);

/// The message of the `internal::bad_option_access` that `action` throws; "" when it throws none.
std::string bad_option_message(std::function<void()> const& action);

/// An entry of a class definition: a list of the kind and the items.
Any definition_entry(internal::DefClassEntries kind, std::initializer_list<Any> items);

/// Turns a warning on for the life of the object.
struct Warnings {
    explicit Warnings(WarningID id) : enabled(id) { set_warning_enabled(enabled, true); }
    ~Warnings() { set_warning_enabled(enabled, false); }

    WarningID enabled;
};

/// The keys of a map whose keys are texts, in the map's order.
std::vector<std::string> text_keys_of(I_Map_Generic const& map);

/// A computed value of type `Any` that answers `value`.
Any lazy(Any const& value);

/// An instance of a new class of no members, and an empty list, each with `prototype` as its prototype.
Any instance_over(Any const& prototype);
Any list_over(Any const& prototype);

/// Expects the predicate of `type` to answer `accepted` for `value`, asked alone and as a part of a union of classes,
/// where it alone decides.
void expect_predicate(Type const& type, Any const& value, bool accepted);

/// One row of a table of predicates: what the predicate of `type` answers for `value`.
struct predicate_case {
    Type type;
    Any value;
    bool accepted;
};
/// `expect_predicate` for each row.
void expect_predicates(std::initializer_list<predicate_case> cases);

/// A class whose instances are the same as one another while the list or hash map in `holder` is not empty. Its
/// `__isSame__` reads that length, so a container that asks it under its own lock would deadlock; `asked` counts the
/// calls. Both references must outlive the class's use.
Class_Generic same_while_not_empty(char const* name, Any const& holder, int& asked);

/// A class whose getter `property` answers, for every instance, what `answer` holds at the time. `answer` must outlive
/// the class's use.
Class_Generic answering_class(char const* name, char const* property, Any const& answer);

/// A `__method__` hook, with which a class decides its methods itself: it answers, for `name` alone, a method that
/// answers the text `said`, and for any other name none.
internal::method_builder method_hook(char const* name, char const* said);

/// Watches an object for the length of its own life, without keeping it alive, and writes down what it is told.
class Recorder {
public:
    explicit Recorder(Any const& watched);
    Recorder(Recorder const&) = delete;
    ~Recorder();

    /// The messages since the last call, each as its number, a blank and its value: "13 [0,a]".
    std::vector<std::string> take();

private:
    Any _watched;
    Any _watcher;
    std::vector<std::string> _messages;
};

} // namespace test
} // namespace zelk
