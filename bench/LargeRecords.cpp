/*
 * Generates JSON records from a counter alone, so equal counts give equal text.
 */
#include "bench/LargeRecords.h"

namespace bench {

std::string large_records(int records)
{
    std::string made = "[";
    // Room for a whole record while its number has at most six digits, so appending need not move
    // the text.
    made.reserve(size_t{140} * size_t(records));
    for (int i = 0; i < records; ++i) {
        std::string const number = std::to_string(i);
        made += i == 0 ? "{" : ",{";
        // The zip stays within 10,000 and 99,999: five digits, with no leading zero, which JSON
        // forbids.
        made += R"("id":)" + number + R"(,"name":"User )" + number + R"(","score":)" + number + R"(.25,"active":)" +
                (i % 3 == 0 ? "false" : "true") + R"(,"tags":["t)" + std::to_string(i % 7) + R"(",)" +
                std::to_string(i % 100) + R"(],"address":{"city":"Town )" + std::to_string(i % 997) + R"(","zip":)" +
                std::to_string(10'000 + i % 90'000) + R"(},"note":null})";
    }
    return made + "]";
}

} // namespace bench

namespace bench {

std::string const& large_records_on_threads()
{
    static std::string const text = large_records(25'000);
    return text;
}

} // namespace bench
