// Printing a large list as source text: each language writes it in one builder, element by element.

#include "bench/Comparison.h"
#include "bench/measure.h"
#include "zelk/collections/List.h"
#include "zelk/languages/CppLanguage.h"
#include "zelk/languages/JavaScriptLanguage.h"
#include "zelk/languages/PythonLanguage.h"
#include "zelk/values/Integer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelk;
using bench::measure;

constexpr int64_t ITEMS = 100'000;

List<Integer> const& numbers()
{
    // Made on the first call and never deleted, so no destructor runs for it at exit and the
    // reference stays valid until then.
    static List<Integer> const* const made = [] {
        auto* list = new List<Integer>;
        // The values run from 0 to 99,999 * 7919 = 791,892,081, so the printed numbers have from
        // one to nine digits.
        for (int64_t number = 0; number < ITEMS; ++number)
            list->append(Integer(number * 7919)).unwrap();
        return list;
    }();
    return *made;
}

void cpp_list_code(benchmark::State& state)
{
    measure(state, [] { return CppLanguage::toCode(numbers()); });
    // Rounds times elements, so the reported rate is list elements per second, not whole lists.
    state.SetItemsProcessed(state.iterations() * ITEMS);
}

void javascript_list_code(benchmark::State& state)
{
    measure(state, [] { return JavaScriptLanguage::toCode(numbers()); });
    state.SetItemsProcessed(state.iterations() * ITEMS);
}

void python_list_code(benchmark::State& state)
{
    measure(state, [] { return PythonLanguage::toCode(numbers()); });
    state.SetItemsProcessed(state.iterations() * ITEMS);
}

BENCHMARK(cpp_list_code)->Unit(benchmark::kMillisecond);
BENCHMARK(javascript_list_code)->Unit(benchmark::kMillisecond);
BENCHMARK(python_list_code)->Unit(benchmark::kMillisecond);

// The last value is the most time allowed as a multiple of the C++ row: if that takes 10 ms,
// JavaScript may take 15 ms.
bench::Comparison const comparison{"javascript_list_code", "cpp_list_code", 1.5};
bench::Comparison const pythonComparison{"python_list_code", "cpp_list_code", 1.5};

} // namespace
