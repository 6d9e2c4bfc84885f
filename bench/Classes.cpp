// What asking a class costs: lookups, ancestry, casts, conversions and the accessors that the builders make.

#include "bench/Comparison.h"
#include "bench/measure.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/Range.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/modules/method_access.h"
#include "zelk/types/Importance.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelk;
using bench::measure;

class Sample : public virtual Any {
    ZELK_HANDLE(Sample)

    static inline constinit meta_field<Integer> const $_size{"_size", 0};
    static inline constinit meta_property<Integer> const $$size{"size"};
    static inline constinit meta_method<Integer> const $twice{"twice"};
};

Class<Sample> const& Sample::getClass()
{
    return describe_once<Sample>([](class_builder& sample) {
        sample.extends<I_HasName>()
            .fields($_size)
            .override_properties<I_HasName>(property(I_HasName::$$name).value("sample"))
            .properties(property($$size).field($_size))
            .methods(method($twice, [](Sample const&) { return 2; }));
    });
}

void defined_method(benchmark::State& state)
{
    measure(state, [&type = Sample::getClass()] { return type.definedMethod(Sample::$twice); });
}

void is_ancestor(benchmark::State& state)
{
    measure(state, [&type = Sample::getClass(), &parent = I_HasName::getClass()] { return type.isAncestor(parent); });
}

void cast_by_marker_bit(benchmark::State& state)
{
    measure(state, [range = Any(Range(0, 10))] { return Range::cast(range); });
}

void failing_coerce(benchmark::State& state)
{
    measure(state, [&type = Sample::getClass(), value = Any(1.5)] { return type.coerce(value); });
}

void enum_from_value(benchmark::State& state)
{
    measure(state, [] { return Importance::tryFromValue(40); });
}

void enum_from_name(benchmark::State& state)
{
    measure(state, [name = String("primary")] { return Importance::tryFromName(name); });
}

void read_fixed_field(benchmark::State& state)
{
    measure(state, [sample = Sample::getClass()()] { return sample.propertyValue(Sample::$$size); });
}

void write_fixed_field(benchmark::State& state)
{
    measure(state,
            [sample = Sample::getClass()(), value = Any(3)] { return sample.setPropertyValue(Sample::$$size, value); });
}

BENCHMARK(defined_method);
BENCHMARK(is_ancestor);
BENCHMARK(cast_by_marker_bit);
BENCHMARK(failing_coerce);
BENCHMARK(enum_from_value);
BENCHMARK(enum_from_name);
BENCHMARK(read_fixed_field);
BENCHMARK(write_fixed_field);

// A lookup, an ancestry test and a cast by bit each cost a fraction of reading a property, which does one of each.
bench::Comparison const comparisons[] = {
    {"defined_method", "read_property_by_key", 0.5},
    {"is_ancestor", "read_property_by_key", 0.25},
    {"cast_by_marker_bit", "read_property_by_key", 0.5},
    {"read_fixed_field", "read_property_by_key", 1.2},
};

} // namespace
