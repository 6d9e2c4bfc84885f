#pragma once

#include <string>
#include <string_view>

namespace test {

/// What the shell command writes to its standard output when it reads `input`. Throws unless it succeeds.
/// The tests use it to ask another implementation of a format for its answer.
std::string filtered(std::string const& command, std::string_view input);

/// The shell command that runs the tests' Python with this program, as one quoted argument.
std::string python_command(std::string_view program);

} // namespace test
