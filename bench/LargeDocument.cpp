// One large document read once and dropped, ours beside CPython's `json.loads` and `del` with its cyclic collector off:
// each side's seconds to read and to release, the page faults that each step takes, the memory that the read adds and,
// for ours, what of it the process still holds once the document is released.
// At this size the memory that the objects first touch costs as much as making them: each read's seconds are also
// parted into those that the thread spent in the system, handing out and clearing new memory, and its own.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "bench/CPythonPeer.h"
#include "bench/Comparison.h"
#include "bench/LargeRecords.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/modules/startup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr int kRecords = 500'000;

/// The records, about 68 MB.
std::string const& large_records()
{
    static std::string const text = bench::large_records(kRecords);
    return text;
}

/// What one step cost: its seconds, the page faults that it took, and of the thread's time the seconds spent in the
/// system.
struct step {
    double seconds;
    double faults;
    double system;
};

/// A count of the system's status of `path`, a file of /proc: the field `index` after the name, which is in
/// parentheses and may hold spaces, the state being the first.
long status_count(char const* path, int index)
{
    std::ifstream stat(path);
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string skipped;
    for (int field = 0; field < index; ++field)
        fields >> skipped;
    long count = 0;
    fields >> count;
    return count;
}

/// The page faults that the process has taken that needed no reading from a disk, as the system counts them.
long minor_faults()
{
    return status_count("/proc/self/stat", 7);
}

/// The seconds that the calling thread has spent in the system, to a hundredth: Linux counts them in ticks of its
/// user-visible clock, of which there are 100 a second.
double system_seconds()
{
    constexpr double kTicksPerSecond = 100;
    return double(status_count("/proc/thread-self/stat", 12)) / kTicksPerSecond;
}

/// The memory that the process holds now, in megabytes.
double resident_mb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return double(std::stol(line.substr(6))) / 1024;
    }
    return 0;
}

template <class Action>
step timed(Action const& action)
{
    long const faults = minor_faults();
    double const system = system_seconds();
    auto const start = std::chrono::steady_clock::now();
    action();
    auto const end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), double(minor_faults() - faults),
            system_seconds() - system};
}

/// Each side's read and release, timed once: a second reading of the same document would find the memory that the
/// first one touched.
void json_large_records(benchmark::State& state)
{
    zelk_init();
    std::string const& text = large_records();
    zelk::String const ours(text);
    bench::CPythonScope const scope(state);
    if (!scope.ready())
        return;
    PyObject* const theirs = PyUnicode_FromStringAndSize(text.data(), Py_ssize_t(text.size()));
    PyObject* const json = PyImport_ImportModule("json");
    PyObject* const loads = json ? PyObject_GetAttrString(json, "loads") : nullptr;
    if (!theirs || !loads) {
        PyErr_Clear();
        state.SkipWithError("CPython has no json.loads to run.");
        Py_XDECREF(json);
        Py_XDECREF(theirs);
        return;
    }
    for (auto _ : state) {
        std::optional<zelk::Result<zelk::JsonDocument>> read;
        double const before = resident_mb();
        step const reading = timed([&] { read.emplace(zelk::JsonDocument::fromString(ours)); });
        double const grown = resident_mb() - before;
        if (read->is_error()) {
            state.SkipWithError("The text is no JSON.");
            break;
        }
        step const releasing = timed([&] { read.reset(); });
        double const kept = resident_mb() - before;

        int const collecting = PyGC_Disable();
        PyObject* data = nullptr;
        double const theirsBefore = resident_mb();
        step const theirReading = timed([&] { data = PyObject_CallOneArg(loads, theirs); });
        double const theirsGrown = resident_mb() - theirsBefore;
        step const theirReleasing = timed([&] { Py_XDECREF(data); });
        if (collecting)
            PyGC_Enable();
        if (!data) {
            PyErr_Clear();
            state.SkipWithError("CPython did not read the text.");
            break;
        }

        state.SetIterationTime(reading.seconds + releasing.seconds);
        state.counters["read"] = reading.seconds;
        state.counters["release"] = releasing.seconds;
        state.counters["read_faults"] = reading.faults;
        state.counters["release_faults"] = releasing.faults;
        state.counters["read_mb"] = grown;
        state.counters["read_system"] = reading.system;
        state.counters["read_own"] = reading.seconds - reading.system;
        state.counters["kept_mb"] = kept;
        state.counters["cpython_read"] = theirReading.seconds;
        state.counters["cpython_release"] = theirReleasing.seconds;
        state.counters["cpython_read_faults"] = theirReading.faults;
        state.counters["cpython_read_system"] = theirReading.system;
        state.counters["cpython_read_own"] = theirReading.seconds - theirReading.system;
        state.counters["cpython_read_mb"] = theirsGrown;
    }
    Py_DECREF(loads);
    Py_DECREF(json);
    Py_DECREF(theirs);
}
BENCHMARK(json_large_records)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

bench::Comparison const comparisons[] = {
    {"json_large_records/read", "json_large_records/cpython_read", 1.0, "json_large_read"},
    {"json_large_records/read_own", "json_large_records/cpython_read_own", 0.0},
    {"json_large_records/release", "json_large_records/cpython_release", 3.0, "json_large_release"},
};

} // namespace
