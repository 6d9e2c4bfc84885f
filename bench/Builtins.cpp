// The hot paths of the builtin functions, which hash maps, lookups and every loop over a container pay.

#include "bench/measure.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/modules/field_access.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/lookup.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelk;
using bench::measure;

// A small class with one integer field, which gives `write_unwatched_field` an instance to write
// to.
class Tally : public virtual Any {
    ZELK_HANDLE(Tally)

    static inline constinit meta_field<Integer> const $_count{"_count", 0};
};

Class<Tally> const& Tally::getClass()
{
    return describe_once<Tally>([](class_builder& tally) { tally.fields(Tally::$_count); });
}

void hash_of_text(benchmark::State& state)
{
    // The text is boxed in the capture, once, so that the rounds pay for the hashing and not for
    // making the value.
    measure(state, [text = Any(String("a name of some length"))] { return internal::hash_of_value(text); });
}

void is_same_integers(benchmark::State& state)
{
    // Both hold 1000 but are made separately, so the comparison is between equal numbers and not
    // of a handle with itself.
    measure(state, [a = Any(1000), b = Any(1000)] { return is_same(a, b); });
}

void write_unwatched_field(benchmark::State& state)
{
    // One instance serves all rounds. After the first write, which replaces the default 0, each
    // round writes 1000 over 1000.
    measure(state, [tally = Tally::getClass()(), value = Any(1000)] {
        return internal::set_field_value_impl(tally, Tally::$_count, value);
    });
}

void find_core_class(benchmark::State& state)
{
    measure(state, [name = String("List")] { return find_class(name); });
}

List<Integer> hundred_integers()
{
    List<Integer> numbers;
    for (int number = 0; number < 100; ++number)
        numbers.append(Integer(number));
    return numbers;
}

void list_contains(benchmark::State& state)
{
    // 99 is the last of the items 0 to 99, so a search from the front passes all the others before
    // it matches.
    measure(state, [list = hundred_integers(), last = Any(99)] { return list.contains(last); });
}

void loop_over_list(benchmark::State& state)
{
    measure(state, [list = hundred_integers()] {
        int64_t sum = 0;
        for (Integer const& number : list)
            sum += number.value();
        // The sum, 4950, is returned so that the loop has a result that depends on each item.
        return sum;
    });
}

} // namespace

BENCHMARK(hash_of_text);
BENCHMARK(is_same_integers);
BENCHMARK(write_unwatched_field);
BENCHMARK(find_core_class);
BENCHMARK(list_contains);
BENCHMARK(loop_over_list);
