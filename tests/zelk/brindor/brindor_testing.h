#pragma once

#include "tests/support/TemporaryFolder.h"
#include "tests/zelk/support/testing.h"
#include "zelk/modules/method_access.h"

#include <string>

// What the tests of the database bindings share. They use the module as scripts do.

namespace zelk::test {

/// A member of the module "brindor", such as a class or a constant's class.
Any module_member(char const* name);

/// `brindor.<enumClass>.<constant>`.
Any constant(char const* enumClass, char const* name);

/// Calls a method and fails the test on an Error.
template <class... Values>
Any call(Any const& object, char const* method, Values const&... values)
{
    auto result = call_method(object, method, values...);
    EXPECT_FALSE(result.is_error()) << method << ": " << error_message(result);
    return result.is_error() ? Any() : result.unwrap();
}

/// A property's value; an Error fails the test.
Any get(Any const& object, char const* property);

/// The text of a String, or "<not a String>".
std::string text_of(Any const& value);

/// An item of a sequence; a failure fails the test.
Any item(Any const& sequence, int64_t index);

/// Teams "a", "b" and "c", and four players linked to them by "plays": of "a", "b", "a" and of none.
inline constexpr char const* TEAMS_AND_PLAYERS =
    "CREATE TABLE team (code TEXT UNIQUE);"
    "CREATE TABLE player (team TEXT CONSTRAINT plays REFERENCES team (code));"
    "INSERT INTO team VALUES ('a'), ('b'), ('c'); INSERT INTO player VALUES ('a'), ('b'), ('a'), (NULL)";

/// A new database in memory, created, with `script` run on it.
Any database_in_memory(std::string const& script = {});

/// A new database at `path`, neither created nor open.
Any database_at(std::string const& path);

/// A new database at `path`, created, with `script` run on it.
Any database_created(std::string const& path, std::string const& script);

/// The rows that a query gives, as "1,one;2,NULL", read through the sqlite3 module of Python from the file at `path`.
std::string python_rows(std::string const& path, std::string const& query);

} // namespace zelk::test
