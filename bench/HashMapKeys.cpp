// Storing and finding a million Integer keys in a HashMap, against std::unordered_map on the same numbers.

#include "bench/Comparison.h"
#include "zelk/collections/HashMap.h"
#include "zelk/values/Date.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace zelk;

constexpr size_t kKeys = 1'000'000;
// Strings and dates use a tenth of the keys, so their times per round do not compare directly with
// the integer rows.
constexpr size_t kFewerKeys = 100'000;

std::vector<int64_t> random_numbers(size_t count)
{
    // The fixed seed gives both maps the same integer keys in the same order.
    std::mt19937_64 random(7);
    std::vector<int64_t> numbers(count);
    for (auto& number : numbers)
        number = static_cast<int64_t>(random());
    return numbers;
}

/// Sets every key and then gets every key, on a new map each round.
template <class K>
void set_and_get(benchmark::State& state, std::vector<K> const& keys)
{
    Integer const value = 1;
    for (auto _ : state) {
        // Made inside the timed loop, so growing from empty and releasing the entries both count,
        // as they do for the unordered_map.
        HashMap<K, Integer> const map;
        for (K const& key : keys)
            (void)map.set(key, value);
        for (K const& key : keys)
            benchmark::DoNotOptimize(map.get(key));
    }
}

void hash_map_integer_keys(benchmark::State& state)
{
    std::vector<Integer> keys;
    for (int64_t number : random_numbers(kKeys))
        keys.emplace_back(number);
    set_and_get(state, keys);
}

void unordered_map_integer_keys(benchmark::State& state)
{
    auto const keys = random_numbers(kKeys);
    // Held as an Any, so that this map also stores a zelk value for each key and not a bare
    // number.
    Any const value = 1;
    for (auto _ : state) {
        std::unordered_map<int64_t, Any> map;
        for (int64_t key : keys)
            map[key] = value;
        for (int64_t key : keys)
            benchmark::DoNotOptimize(map.find(key));
    }
}

void hash_map_string_keys(benchmark::State& state)
{
    std::vector<String> keys;
    for (int64_t number : random_numbers(kFewerKeys))
        keys.emplace_back(std::to_string(number));
    set_and_get(state, keys);
}

void hash_map_date_keys(benchmark::State& state)
{
    std::vector<Date> keys;
    for (int64_t number : random_numbers(kFewerKeys)) {
        // Unsigned, so that no remainder is negative. The year falls in 1 to 9999, the month in 1
        // to 12 and the day in 1 to 28, which exists in every month. 12345678 gives year 6913,
        // month 11, day 13. Two numbers may give the same date, and then the later set meets a key
        // already there.
        auto const days = static_cast<uint64_t>(number);
        keys.emplace_back(static_cast<int32_t>(1 + days % 9999), static_cast<uint8_t>(1 + days / 10000 % 12),
                          static_cast<uint8_t>(1 + days / 1000000 % 28));
    }
    set_and_get(state, keys);
}

BENCHMARK(hash_map_integer_keys)->Unit(benchmark::kMillisecond);
BENCHMARK(unordered_map_integer_keys)->Unit(benchmark::kMillisecond);
BENCHMARK(hash_map_string_keys)->Unit(benchmark::kMillisecond);
BENCHMARK(hash_map_date_keys)->Unit(benchmark::kMillisecond);

// Only the integer rows have a baseline; the string and date rows are shown in the usual table
// alone.
bench::Comparison const comparison("hash_map_integer_keys", "unordered_map_integer_keys", 3, "map_million");

} // namespace
