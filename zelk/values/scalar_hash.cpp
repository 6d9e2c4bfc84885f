/*
 * Computes a table hash by testing the value's class and folding its parts into 64 bits. A
 * DateTime reuses the hashes of its date and its time, so those two helpers decide its hash as
 * well.
 */
#include "zelk/values/scalar_hash.h"

#include "zelk/values/DateTime.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/Duration.h"
#include "zelk/values/decimal_digits.h"
#include "zelk/values/value_class.h"

namespace zelk::internal {
namespace {

// The order of the arguments counts: (1, 2) gives MULTIPLIER + 2, but (2, 1) gives 2 * MULTIPLIER
// + 1. Overflow wraps, as unsigned arithmetic does.
uint64_t combined(uint64_t first, uint64_t second) noexcept
{
    constexpr uint64_t MULTIPLIER = 0x100000001b3;
    return first * MULTIPLIER + second;
}

uint64_t hash_of_date(Date const& date)
{
    return combined(combined(date.year(), date.month()), date.day());
}

uint64_t hash_of_time(Time const& time)
{
    // A missing offset counts as 0, so it hashes like an offset of 0 under the same zone name.
    uint64_t const zone = combined(std::hash<String>()(time.timeZone()), time.timeZoneOffset().unwrap_or(0).value());
    return combined(zone, integer_in_slot(time, Time::$_packed.index));
}

} // namespace

std::optional<uint64_t> scalar_table_hash(Any const& value)
{
    if (holds(Date::descriptor, value))
        return hash_of_date(*borrow<Date>(value));
    if (holds(Time::descriptor, value))
        return hash_of_time(*borrow<Time>(value));
    if (holds(DateTime::descriptor, value))
        return combined(hash_of_date(borrow<DateTime>(value)->date()), hash_of_time(borrow<DateTime>(value)->time()));
    if (holds(Duration::descriptor, value))
        return borrow<Duration>(value)->totalNanoseconds();
    if (holds(Decimal::descriptor, value)) {
        String const text = borrow<Decimal>(value)->toString();
        return decimal_digits(text).hash();
    }
    return std::nullopt;
}

} // namespace zelk::internal
