#pragma once

#include "zelk/values/String.h"

#include <string>
#include <vector>

// What the library holds for unit tests written against it. Test code registers its units and decides when to run
// them; nothing inside the library registers, runs or fails a test.

namespace zelk::internal {

/// One named test of a unit.
struct test_case {
    String name;
    /// The test's entry as the test code stores it. The library copies it and never calls it.
    void (*entry)();
};

/// A unit of tests, in the order in which they were added.
struct WSHARED_API test_unit_initializer {
    std::vector<test_case> tests;
    String name;
};

/// The units of the process, in the order in which test code added them. It has no lock: register units before tests
/// run.
WSHARED_API std::vector<test_unit_initializer>& test_units_initializers();

/// The name of the unit of a source file: its path without the last component's extension, with "/" between folders
/// and no leading "../". "..\tests\list_test.cpp" gives "tests/list_test".
WSHARED_API String generate_test_unit_name(char const* path);

/// Makes a failing check stop in the debugger, if one traces the process, after it has printed its message. Set it
/// before tests run.
WSHARED_API void set_break_on_test_failure(bool enabled);

/// Reports a failed check: throws `std::logic_error` with the message and the line, or the value or values displayed.
[[noreturn]] WSHARED_API void test_failed(int32_t line, std::string message);
[[noreturn]] WSHARED_API void test_failed(int32_t line, std::string message, Any const& value);
[[noreturn]] WSHARED_API void test_failed(int32_t line, std::string message, Any const& left, Any const& right);

} // namespace zelk::internal
