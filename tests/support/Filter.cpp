/*
 * Passes input to a shell command and collects its output through two files in a temporary folder.
 */
#include "tests/support/Filter.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace test {
namespace {

/// The text as one argument of a POSIX shell.
std::string shell_word(std::string_view text)
{
    // A single quote cannot stand inside single quotes, so each one closes the word, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    std::string result = "'";
    for (char const character : text)
        result += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return result + "'";
}

} // namespace

std::string filtered(std::string const& command, std::string_view input)
{
    TemporaryFolder const folder;
    std::string const line = command + " <" + shell_word(folder.write("in", input)) + " >" + shell_word(folder / "out");
    if (std::system(line.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
    // The bytes are copied out before the folder is removed.
    return folder.read("out");
}

std::string python_command(std::string_view program)
{
    return shell_word(python()) + " -c " + shell_word(program);
}

} // namespace test
