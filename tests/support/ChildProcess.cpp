/*
 * Runs a program with pipes on its standard input and output. The constructor keeps the parent's
 * two pipe ends, readLine may then be called repeatedly, and finish comes last because it closes
 * both. An m_id of zero means there is no child left to reap, so the destructor does nothing.
 */
#include "tests/support/ChildProcess.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

char const* python()
{
    return WSHARED_TEST_PYTHON;
}

ChildProcess::ChildProcess(std::vector<std::string> arguments)
{
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    m_input = input[1];
    m_output = output[0];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 lose close-on-exec, so they alone of the pipe descriptors reach the
    // program.
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    int const error = posix_spawnp(&m_id, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    // While the parent held this write end, its reads would never see the end of the output.
    close(output[1]);

    if (error != 0) {
        close(m_input);
        close(m_output);
        throw std::system_error(error, std::generic_category(), arguments[0]);
    }
}

ChildProcess::~ChildProcess()
{
    if (m_id != 0) {
        close(m_input);
        wait();
    }
}

std::string ChildProcess::readLine()
{
    std::string line;
    // Reading single bytes leaves whatever follows the line feed in the pipe for the next call.
    for (char character; read(m_output, &character, 1) == 1; line += character) {
        if (character == '\n')
            return line;
    }
    throw std::runtime_error("The child process's output ended after: " + line);
}

std::string ChildProcess::finish()
{
    close(m_input);
    std::string output;
    char buffer[4096];
    for (ssize_t count; (count = read(m_output, buffer, sizeof buffer)) > 0;)
        output.append(buffer, count);
    if (wait() != 0)
        throw std::runtime_error("The child process failed after: " + output);
    return output;
}

int ChildProcess::wait()
{
    // Closed before the wait, so a child blocked on a full pipe fails its write instead of
    // blocking forever.
    close(m_output);
    int status = -1;
    waitpid(std::exchange(m_id, 0), &status, 0);
    return status;
}

} // namespace test
