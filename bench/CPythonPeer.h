#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

/// The text that a peer may read: it is bound in CPython to the name `text`, as a str.
using PeerText = std::string const& (*)();

/// Registers, as a global beside the benchmark called `row`, the benchmark "cpython_" + `row`: CPython, embedded in
/// this process, doing the same work as `timeit` measures it. `setup` runs untimed, then `statement` runs in a Python
/// for-loop over a range of as many rounds as the benchmark asks for, both compiled once into one function, and only
/// that loop is timed, by `time.perf_counter`; the setup may refuse the run by raising. The interpreter starts at the
/// first peer that runs, and each peer holds its GIL only while it runs.
struct CPythonPeer {
    CPythonPeer(std::string const& row, std::string setup, std::string statement, PeerText text = nullptr);

    /// The same where each round first runs `untimed`, and only `statement` is timed, round by round: for work, such as
    /// a release, that needs something made anew for each round.
    struct Untimed {
        std::string statement;
    };
    CPythonPeer(std::string const& row, std::string setup, Untimed untimed, std::string statement, PeerText text);
};

/// CPython's interpreter, started at first use, with its GIL held for as long as this lives: for a peer that calls
/// CPython's C API itself. A run whose interpreter did not start is skipped and is not `ready`.
class CPythonScope {
public:
    explicit CPythonScope(benchmark::State& state);
    ~CPythonScope();
    CPythonScope(CPythonScope const&) = delete;
    CPythonScope& operator=(CPythonScope const&) = delete;

    bool ready() const { return m_ready; }

private:
    bool m_ready = false;
    int m_gil = 0;
};

} // namespace bench
