// The costs that every use of the object system pays: against CPython doing the same work in the same run where it
// has that work, else in units of one atomic increment and decrement.

#include "bench/CPythonPeer.h"
#include "bench/Comparison.h"
#include "bench/ThreadTurns.h"
#include "bench/measure.h"
#include "zelk/classes/describe.h"
#include "zelk/modules/method_access.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelk;
using bench::measure;

class Point : public virtual Any {
    ZELK_HANDLE(Point)

    static inline constinit meta_field<Integer> const $_x{"_x", 0};
    static inline constinit meta_field<Integer> const $_y{"_y", 1};
    static inline constinit meta_property<Integer> const $$x{"x"};
    static inline constinit meta_method<Integer> const $scaled{"scaled"};

    int64_t scaled(int64_t factor) const { return 2 * factor; }
};

Class<Point> const& Point::getClass()
{
    return describe_once<Point>([](class_builder& point) {
        point.fields($_x, $_y).properties(property($$x).reads($_x)).methods(method($scaled, &Point::scaled));
    });
}

/// Our Point in Python: a class without `__init__`, whose instance stores its two fields.
constexpr char const* kPythonPoint = R"(class Point:
    def scaled(self, factor):
        return 2 * factor
    @property
    def x(self):
        return self._x
p = Point()
p._x = p._y = 0)";

void copy_handle(benchmark::State& state)
{
    measure(state, [value = Any(1000)] { return value; });
}

void make_integer(benchmark::State& state)
{
    measure(state, [] { return Any(1000); });
}

void call_native(benchmark::State& state)
{
    I_Callable_Generic const add = [](int64_t a, int64_t b) { return a + b; };
    measure(state, [&, one = Any(1)] { return add(one, one); });
}

void call_method_by_key(benchmark::State& state)
{
    measure(state, [point = Point::getClass()(), one = Any(1)] { return call_method(point, Point::$scaled, one); });
}

void read_property_by_key(benchmark::State& state)
{
    measure(state, [point = Point::getClass()()] { return point.propertyValue(Point::$$x); });
}

void construct_instance(benchmark::State& state)
{
    measure(state, [&type = Point::getClass()] { return type(); });
}

/// The calls that a thread makes in one turn: about a millisecond.
constexpr int64_t kCallsPerTurn = 1 << 15;

/// What `call_method_by_key` measures, on each thread's own instance: by each thread alone while the others sleep, and
/// by all of them at once, in turns that alternate on the same threads. Each side's seconds per call is a counter.
void calls_on_threads(benchmark::State& state)
{
    Any const point = Point::getClass()();
    Any const one = 1;
    bench::ThreadTurns turns(state);
    for (auto _ : state) {
        turns.round([&] {
            for (int64_t call = 0; call < kCallsPerTurn; ++call) {
                Any result = call_method(point, Point::$scaled, one);
                benchmark::DoNotOptimize(result);
            }
        });
    }
    turns.count(state, kCallsPerTurn);
}

BENCHMARK(copy_handle);
BENCHMARK(make_integer);
BENCHMARK(call_native);
BENCHMARK(call_method_by_key);
BENCHMARK(read_property_by_key);
BENCHMARK(construct_instance);
bench::CPythonPeer const peers[] = {
    {"call_native", "from operator import add", "add(1, 1)"},
    {"call_method_by_key", kPythonPoint, "p.scaled(1)"},
    {"read_property_by_key", kPythonPoint, "p.x"},
    {"construct_instance", kPythonPoint, "Point()"},
};
BENCHMARK(calls_on_threads)->Threads(4);

// A handle's copy and its release are one atomic increment and one decrement, the unit's own work, so its target holds
// alike wherever atomics cost more or less. The other rows take no atomic write, so each is held to CPython doing the
// same work in the same run. A call is held to half of CPython's time, whether it goes to a native function or to a
// method by name; making an integer, to CPython's own time.
bench::Comparison const comparisons[] = {
    {"copy_handle", bench::kUnit, 1.3, "handle_copy"},
    {"make_integer", "cpython_make_integer", 1, "integer_make"},
    {"call_native", "cpython_call_native", 0.5, "call_resolved"},
    {"call_method_by_key", "cpython_call_method_by_key", 0.5, "call_by_key"},
    {"read_property_by_key", "cpython_read_property_by_key", 0.5, "property_by_key"},
    {"construct_instance", "cpython_construct_instance", 0.5, "instance_bare"},
    {"calls_on_threads/together", "calls_on_threads/alone", 1.15, "call_threads"},
};

} // namespace
