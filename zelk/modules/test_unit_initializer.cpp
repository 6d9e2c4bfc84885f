/*
 * Holds the list of test units, names them after source paths and reports failed checks. Each
 * `test_failed` overload completes the message and passes it to `fail`, which ends in a
 * `std::logic_error` that the test's caller has to catch.
 */
#include "zelk/modules/test_unit_initializer.h"

#include "platform/Debugger.h"
#include "zelk/modules/display.h"

#include <stdexcept>
#include <string_view>

namespace zelk::internal {
namespace {

/// Read and written without synchronisation, as its contract says.
constinit bool g_break_on_failure = false;

[[noreturn]] void fail(std::string message)
{
    // Printed before the break, because the exception that carries the message is thrown only once
    // the debugger continues.
    if (g_break_on_failure) {
        print_error_impl({result_text(message)});
        platform::breakIntoDebugger();
    }
    throw std::logic_error(message);
}

std::string displayed(Any const& value)
{
    String const text = display(value);
    return std::string(std::string_view(text));
}

} // namespace

std::vector<test_unit_initializer>& test_units_initializers()
{
    // Made on first use, so static initializers in other source files can add units in whatever
    // order they run.
    static std::vector<test_unit_initializer> units;
    return units;
}

String generate_test_unit_name(char const* path)
{
    std::string name(path);
    // Only a dot after the last separator is cut: "..\core\list.cpp" becomes "../core/list" and
    // finally "core/list", while "a.b/c" keeps its dot.
    if (size_t const end = name.find_last_of("./\\"); end != std::string::npos && name[end] == '.')
        name.resize(end);
    for (char& character : name) {
        if (character == '\\')
            character = '/';
    }
    std::string_view kept(name);
    while (kept.starts_with("../"))
        kept.remove_prefix(3);
    return result_text(kept);
}

void set_break_on_test_failure(bool enabled)
{
    g_break_on_failure = enabled;
}

void test_failed(int32_t line, std::string message)
{
    if (line < 1)
        message += " - failed.";
    else
        message += " - failed, line: " + std::to_string(line) + ".";
    fail(std::move(message));
}

void test_failed(int32_t line, std::string message, Any const& value)
{
    message += " - failed, evaluated value is '" + displayed(value) + "', line: " + std::to_string(line) + ".";
    fail(std::move(message));
}

void test_failed(int32_t line, std::string message, Any const& left, Any const& right)
{
    message +=
        " - failed,\nLeft: " + displayed(left) + "\nRight: " + displayed(right) + "\nLine: " + std::to_string(line);
    fail(std::move(message));
}

} // namespace zelk::internal
