// What asking a class costs: lookups, ancestry, casts, conversions and the accessors that the builders make.

#include "bench/CPythonPeer.h"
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

/// Our Sample in Python: a class with one parent, as ours has, a method of its own, and its size in a slot.
constexpr char const* kPythonSample = R"(class HasName:
    __slots__ = ()
class Sample(HasName):
    __slots__ = ('size',)
    def twice(self):
        return 2
s = Sample()
s.size = 0)";

/// Our Range in Python: a class with as many ancestors as ours, in the same order of inheritance.
constexpr char const* kPythonRange = R"(class Cloneable: pass
class Immutable: pass
class Iterable: pass
class Sequence(Iterable): pass
class IntegerIterable(Iterable): pass
class IntegerSequence(Sequence, IntegerIterable): pass
class Range(Cloneable, Immutable, IntegerSequence): pass
r = Range())";

bench::CPythonPeer const peers[] = {
    {"defined_method", kPythonSample, "Sample.twice"},
    {"is_ancestor", kPythonSample, "issubclass(Sample, HasName)"},
    {"cast_by_marker_bit", kPythonRange, "isinstance(r, Range)"},
    {"read_fixed_field", kPythonSample, "s.size"},
};

// Each is held to CPython doing the same work in the same run, so that our own speed work elsewhere does not move the
// baseline: a method found by name on a class, the test of a class's ancestry, the test of an instance's class, and a
// slot read. Each target leaves about two fifths of room over what the row measures against its peer on a shared
// machine.
bench::Comparison const comparisons[] = {
    {"defined_method", "cpython_defined_method", 0.3},
    {"is_ancestor", "cpython_is_ancestor", 0.25},
    {"cast_by_marker_bit", "cpython_cast_by_marker_bit", 0.65},
    {"read_fixed_field", "cpython_read_fixed_field", 0.8},
};

} // namespace
