#pragma once

#include <string>

namespace bench {

/// An array of `records` small records, about 136 bytes of text each: each with numbers, texts, booleans, a null, a
/// short array and a nested object.
std::string large_records(int records);

/// The large records scaled down for eight threads that each hold one in flight: 25,000 records, about 3.4 MB of text
/// and 0.2 GB of objects each, so that eight hold under 2 GB. Made once.
std::string const& large_records_on_threads();

} // namespace bench
