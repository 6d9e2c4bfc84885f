// The hot paths of multimethod dispatch: one candidate, called untested, and the last of eight, chosen by its types.

#include "bench/Comparison.h"
#include "bench/measure.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/collections/List.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelk;
using bench::measure;

I_Callable<Any> const byInteger = [](Integer const& x) { return x; };
I_Callable<Any> const byText = [](String const& x) { return x; };

// The baseline of both dispatch rows: the same callable and argument without a multimethod around
// it.
void call_plain_1(benchmark::State& state)
{
    measure(state, [one = Any(1)] { return byInteger(one); });
}

void dispatch_one_candidate(benchmark::State& state)
{
    // Built before the measured call, as is the argument, so that only the dispatch is timed.
    Multimethod_Generic const mm = Multimethod_Generic::make(List<Any>{byInteger});
    measure(state, [&, one = Any(1)] { return mm(one); });
}

void dispatch_eight_candidates(benchmark::State& state)
{
    // The argument is an integer, so the seven text candidates do not fit and only the last one
    // can take it.
    Multimethod_Generic const mm =
        Multimethod_Generic::make(List<Any>{byText, byText, byText, byText, byText, byText, byText, byInteger});
    measure(state, [&, one = Any(1)] { return mm(one); });
}

BENCHMARK(call_plain_1);
BENCHMARK(dispatch_one_candidate);
BENCHMARK(dispatch_eight_candidates);

// Limits as multiples of the plain call: were that 50 ns, one candidate could take 100 ns and
// eight 300 ns.
bench::Comparison const one_candidate("dispatch_one_candidate", "call_plain_1", 2);
bench::Comparison const eight_candidates("dispatch_eight_candidates", "call_plain_1", 6);

} // namespace
