// CPython's side of the rows that box a native integer, through its C API as ours go through a handle: a value beyond
// the shared small ones, as `make_integer` makes, and the shared small ones that `small_integer` makes.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "bench/CPythonPeer.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void cpython_make_integer(benchmark::State& state)
{
    bench::CPythonScope const scope(state);
    if (!scope.ready())
        return;
    for (auto _ : state) {
        PyObject* const value = PyLong_FromLongLong(1000);
        benchmark::DoNotOptimize(value);
        Py_DECREF(value);
    }
}

void cpython_small_integer(benchmark::State& state)
{
    bench::CPythonScope const scope(state);
    if (!scope.ready())
        return;
    int64_t value = 0;
    for (auto _ : state) {
        PyObject* const small = PyLong_FromLongLong(value++ & 0x7F);
        benchmark::DoNotOptimize(small);
        Py_DECREF(small);
    }
}

BENCHMARK(cpython_make_integer);
BENCHMARK(cpython_small_integer);

} // namespace
