#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace test {

/// The Python that has the tests' packages, as the build found it.
char const* python();

/// A program that runs beside a test. Its standard input stays open, and empty, until `finish` or the end of the
/// scope, so a server that ends with its input never outlives the test.
class ChildProcess {
public:
    /// The first argument is the program, which is sought on the PATH. Throws when it cannot be started.
    explicit ChildProcess(std::vector<std::string> arguments);
    ~ChildProcess();

    ChildProcess(ChildProcess const&) = delete;
    ChildProcess& operator=(ChildProcess const&) = delete;

    /// The next line of its standard output, without the line feed. Throws when the output has ended.
    std::string readLine();

    /// Waits for its end and gives the rest of its output. Throws unless it succeeded.
    std::string finish();

private:
    int wait();

    pid_t m_id = 0;
    int m_input = -1;
    int m_output = -1;
};

} // namespace test
