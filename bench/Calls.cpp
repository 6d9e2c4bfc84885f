// The hot paths of calls: native functions at their own count of arguments and completed from defaults, bindings,
// packs, callable instances and constructions, and the reading of a signature text.

#include "bench/CPythonPeer.h"
#include "bench/Comparison.h"
#include "bench/measure.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelk;
using bench::measure;

// Six parameters let one function serve three cases: called in full, completed from defaults, and
// with part of its arguments bound beforehand.
Integer sum6(Integer const& a, Integer const& b, Integer const& c, Integer const& d, Integer const& e, Integer const& f)
{
    return a.value() + b.value() + c.value() + d.value() + e.value() + f.value();
}

void call_closure_0(benchmark::State& state)
{
    // The lambda is wrapped before measuring starts, so a round holds only the call through the
    // generic callable.
    I_Callable_Generic const none = [] { return 1; };
    measure(state, [&] { return none(); });
}

void call_closure_2(benchmark::State& state)
{
    I_Callable_Generic const add = [](Integer const& a, Integer const& b) { return a.value() + b.value(); };
    // `one` is boxed once in the capture, which keeps the making of arguments out of the rounds;
    // the result is still boxed by each call.
    measure(state, [&, one = Any(1)] { return add(one, one); });
}

void call_closure_6(benchmark::State& state)
{
    I_Callable_Generic const add = sum6;
    measure(state, [&, one = Any(1)] { return add(one, one, one, one, one, one); });
}

void call_with_defaults(benchmark::State& state)
{
    // Five defaults for six parameters leave only `a` to be given: `add(one)` computes 1 + 1 + 2 +
    // 3 + 4 + 5 = 16.
    I_Callable_Generic const add = method("sum6", sum6).defaults(1, 2, 3, 4, 5).to_method();
    measure(state, [&, one = Any(1)] { return add(one); });
}

void call_bound_6(benchmark::State& state)
{
    I_Callable_Generic const add = sum6;
    // Three arguments are bound here and three come with each call, so the sum is 1 + 2 + 3 + 1 +
    // 1 + 1 = 9.
    I_Callable_Generic const bound = add.bindArgumentsFrom(List<Any>{1, 2, 3});
    measure(state, [&, one = Any(1)] { return bound(one, one, one); });
}

void call_variadic(benchmark::State& state)
{
    // The single `Ellipsis` parameter gathers however many arguments are passed, so each call has
    // to build a pack; here its length is 3.
    I_Callable_Generic const count = [](Ellipsis<Any> const& all) { return all.length(); };
    measure(state, [&, one = Any(1)] { return count(one, one, one); });
}

void call_instance(benchmark::State& state)
{
    // It receives the instance and then all arguments as one sequence. It captures nothing, which
    // lets the unary `+` below turn it into a plain function pointer.
    auto const call = [](Any const&, I_Sequence<Any> const&) { return 1; };
    // Defines a class whose instances can be called, by overriding `call` and the properties that
    // describe a callable. These have to agree with each other: variadic, a parameter count of -1,
    // none required, and the signature `(args...)`.
    Class_Generic const type =
        class_builder("BenchCallable")
            .extends<I_Callable_Generic>()
            .instantiates<I_Callable_Generic>()
            .override_methods<I_Callable_Generic>(method("call", +call, "self, args"))
            .override_properties<I_Callable_Generic>(
                property("hasVariadicParameters").value(true), property("parameterCount").value(-1),
                property("requiredParameterCount").value(0), property("resultType").value(Integer::getType()),
                property("signature").value(Signature::fromString("(args...)").unwrap()))
            .define()
            .unwrap();
    // The class is itself called, as a callable without arguments, to make the instance; the cast
    // then gives that instance the type through which the rounds call it.
    I_Callable_Generic const instance = I_Callable_Generic::cast(I_Callable_Generic(type)()).unwrap();
    measure(state, [&, one = Any(1)] { return instance(one, one); });
}

/// A host that makes instances of a class holds it as a callable once, as it holds any callable that it calls often.
void construct_with_init(benchmark::State& state)
{
    // `__init__` takes its argument and does nothing with it, so `_n` keeps its default 0. A round
    // thus pays for the instance, its field and the call of `__init__`, but not for a field write.
    I_Callable_Generic const construct = class_builder("BenchConstructed")
                                             .fields(field("_n").default_value(0))
                                             .methods(method(
                                                 "__init__", [](Any const&, Integer const&) {}, "self, n"))
                                             .define()
                                             .unwrap();
    measure(state, [&, one = Any(1)] { return construct(one); });
}

// Both the class definition and the `__init__` below use this one object, so they mean the same
// field. At namespace scope the lambda reaches it without a capture.
constinit meta_field<Integer> const $_n{"_n"};

/// An instance whose `__init__` stores its argument in a field, as a script's constructor does.
void construct_writing_field(benchmark::State& state)
{
    I_Callable_Generic const construct =
        class_builder("BenchWriting")
            .fields(field($_n))
            .methods(method(
                "__init__", [](Any const& self, Integer const& n) { (void)self.setFieldValue($_n, n); }, "self, n"))
            .define()
            .unwrap();
    measure(state, [&, one = Any(1)] { return construct(one); });
}

void parse_signature(benchmark::State& state)
{
    // The text brings together the forms a parser has to tell apart: an `@Self` type, a default
    // value, a generic type, a variadic parameter and a result type. It is made once, so a round
    // holds only the parsing.
    String const text = "(self: @Self, count: Integer, name: String = 'x', items: List<Integer>, rest...: Any) -> "
                        "Boolean";
    measure(state, [&] { return Signature::fromString(text); });
}

BENCHMARK(call_closure_0);
BENCHMARK(call_closure_2);
BENCHMARK(call_closure_6);
BENCHMARK(call_with_defaults);
BENCHMARK(call_bound_6);
BENCHMARK(call_variadic);
BENCHMARK(call_instance);
BENCHMARK(construct_with_init);
BENCHMARK(construct_writing_field);
// Each row defines its Python class in the setup, which is not timed, and then times the
// construction alone. The classes mirror the two above: one `__init__` ignores its argument, the
// other stores it.
bench::CPythonPeer const peers[] = {
    {"construct_with_init", "class Constructed:\n    def __init__(self, n):\n        pass", "Constructed(1)"},
    {"construct_writing_field", "class Writing:\n    def __init__(self, n):\n        self._n = n", "Writing(1)"},
};
BENCHMARK(parse_signature);

// The second name in each row is the one that `CPythonPeer` registers, "cpython_" followed by the
// row's name, so renaming a benchmark means changing its peer and both names here.
bench::Comparison const comparisons[] = {
    {"construct_with_init", "cpython_construct_with_init", 0.5, "instance_make"},
    {"construct_writing_field", "cpython_construct_writing_field", 0.5, "instance_field_write"},
};

} // namespace
