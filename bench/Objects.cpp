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

BENCHMARK(copy_handle);
BENCHMARK(make_integer);
BENCHMARK(call_native);
BENCHMARK(call_method_by_key);
BENCHMARK(read_property_by_key);
BENCHMARK(construct_instance);

bench::Comparison const comparisons[] = {
    {"copy_handle", bench::kUnit, 1.3},        {"make_integer", bench::kUnit, 2.5},
    {"call_native", bench::kUnit, 2},          {"call_method_by_key", bench::kUnit, 4},
    {"read_property_by_key", bench::kUnit, 4}, {"construct_instance", bench::kUnit, 15},
};

} // namespace
