#pragma once

#include <string>

namespace bench {

/// The benchmark of cJSON reading and releasing `json_records`, the baseline of the JSON readers.
inline constexpr char const* kCJsonRead = "cjson_read";
/// The benchmark of cJSON writing `json_records`, read once, as text without white space: the baseline of the writers.
inline constexpr char const* kCJsonWrite = "cjson_write";

/// An array of 10,000 records of five members, about 1 MB.
std::string const& json_records();

} // namespace bench
