// The costs that every use of the object system pays, in units of one atomic increment and decrement.

#include "bench/Comparison.h"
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

/// What `call_method_by_key` measures, on each thread's own instance.
void calls_on_threads(benchmark::State& state)
{
    Any const point = Point::getClass()();
    Any const one = 1;
    for (auto _ : state) {
        Any result = call_method(point, Point::$scaled, one);
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK(copy_handle);
BENCHMARK(make_integer);
BENCHMARK(call_native);
BENCHMARK(call_method_by_key);
BENCHMARK(read_property_by_key);
BENCHMARK(construct_instance);
BENCHMARK(calls_on_threads)->Name("calls_on_one_thread")->Threads(1);
BENCHMARK(calls_on_threads)->Name("calls_on_four_threads")->Threads(4);

bench::Comparison const comparisons[] = {
    {"copy_handle", bench::kUnit, 1.3, "handle_copy"},
    {"make_integer", bench::kUnit, 2.5, "integer_make"},
    {"call_native", bench::kUnit, 2, "call_resolved"},
    {"call_method_by_key", bench::kUnit, 4, "call_by_key"},
    {"read_property_by_key", bench::kUnit, 1.0, "property_by_key"},
    {"construct_instance", bench::kUnit, 15},
    {"calls_on_four_threads", "calls_on_one_thread", 1.15, "call_threads"},
};

} // namespace
