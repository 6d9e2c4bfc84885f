#pragma once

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
};

} // namespace bench
