// What asking a type mask costs: membership by class and by a small union, the cast to a Type, a cached
// instantiation and the union of a few classes.

#include "bench/measure.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/List.h"
#include "zelk/types/Type.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"
#include "zelk/values/String.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelk;
using bench::measure;

void matches_class_mask(benchmark::State& state)
{
    measure(state, [&type = Integer::getType(), value = Any(Integer(1000))] { return type.matches(value); });
}

void matches_small_union(benchmark::State& state)
{
    Type const either = Type::unionOf({Integer::getClass(), String::getClass(), Float::getClass()});
    measure(state, [&either, value = Any(String("text"))] { return either.matches(value); });
}

void cast_to_type(benchmark::State& state)
{
    measure(state, [value = Any(Integer::getType())] { return Type::cast(value); });
}

void cached_instantiation(benchmark::State& state)
{
    measure(state, [&integer = Integer::getType()] { return List_Generic::getClass(integer); });
}

void union_of_classes(benchmark::State& state)
{
    measure(state, [&integer = Integer::getClass(), &text = String::getClass(), &real = Float::getClass()] {
        return Type::unionOf({integer, text, real});
    });
}

} // namespace

BENCHMARK(matches_class_mask);
BENCHMARK(matches_small_union);
BENCHMARK(cast_to_type);
BENCHMARK(cached_instantiation);
BENCHMARK(union_of_classes);
