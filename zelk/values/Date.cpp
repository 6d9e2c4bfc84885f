#include "zelk/values/Date.h"

#include "zelk/values/iso_text.h"
#include "zelk/values/value_class.h"

#include <tuple>

namespace zelk {

using namespace internal;

namespace {

/// The year in the low 32 bits, then a byte each for the month and the day.
constinit meta_field<Integer> const $_packed{"_packed", 0};
constexpr int MONTH_SHIFT = 32;
constexpr int DAY_SHIFT = 40;

constexpr int32_t EPOCH_YEAR = 1970;
constexpr uint8_t LAST_MONTH = 12;
constexpr uint8_t LAST_DAY = 31;

int64_t pack(int32_t year, uint8_t month, uint8_t day) noexcept
{
    return static_cast<uint32_t>(year) | int64_t{month} << MONTH_SHIFT | int64_t{day} << DAY_SHIFT;
}

Any const& default_date()
{
    static constinit once<Any> shared;
    return shared.get("Date()", [] { return immortal(Date(EPOCH_YEAR, 1, 1)); });
}

Result<Date> construct(int32_t year, uint8_t month, uint8_t day)
{
    if (year == 0 || month < 1 || month > LAST_MONTH || day < 1 || day > LAST_DAY)
        return Error(String("Invalid date: {}/{}/{}.").arg(year, month, day));
    return Date(year, month, day);
}

std::strong_ordering order(Date const& a, Date const& b)
{
    auto const parts = [](Date const& date) { return std::tuple(date.year(), date.month(), date.day()); };
    return parts(a) <=> parts(b);
}

} // namespace

Class<Date> const& Date::getClass()
{
    return describe_once<Date>([](class_builder& type) {
        describe_value_class<Date>(type)
            .finalized()
            .initial_value(Date())
            .doc("Date represents one particular day.")
            .annotation("@cppNativeName", "std::chrono::year_month_day")
            .example_cpp("const Date date( 2000, 12, 31 );")
            .example_js_py("zelk.Date( 2000, 12, 31 )")
            .methods(compare_method<Date, order>(), method(Any::$__display__, &Date::toISOString),
                     method(Any::$__init__, construct, "year, month, day").independent(),
                     method($toISOString, &Date::toISOString))
            .properties(property($$year, &Date::year), property($$month, &Date::month), property($$day, &Date::day))
            .fields_persistent($_packed);
    });
}

Date::Date() : Any(default_date()) {}

Date::Date(int32_t year, uint8_t month, uint8_t day) : Any(make_value_instance(descriptor, {pack(year, month, day)})) {}

Date::Date(std::chrono::year_month_day day)
    : Date(static_cast<int>(day.year()), static_cast<uint8_t>(static_cast<unsigned>(day.month())),
           static_cast<uint8_t>(static_cast<unsigned>(day.day())))
{}

Date Date::currentDate()
{
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
}

int32_t Date::year() const
{
    return static_cast<int32_t>(integer_in_slot(*this, $_packed.index));
}

uint8_t Date::month() const
{
    return static_cast<uint8_t>(integer_in_slot(*this, $_packed.index) >> MONTH_SHIFT);
}

uint8_t Date::day() const
{
    return static_cast<uint8_t>(integer_in_slot(*this, $_packed.index) >> DAY_SHIFT);
}

Date::operator std::chrono::year_month_day() const
{
    return {std::chrono::year(static_cast<int16_t>(year())), std::chrono::month(month()), std::chrono::day(day())};
}

String Date::toISOString() const
{
    int32_t const signedYear = year();
    return result_text((signedYear < 0 ? "-" : "") + zero_padded(magnitude_of(signedYear), 4) + '-' +
                       zero_padded(month(), 2) + '-' + zero_padded(day(), 2));
}

} // namespace zelk
