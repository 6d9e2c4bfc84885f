#pragma once

#include <string>

namespace bench {

/// The benchmark of cJSON reading and releasing `json_records`, the baseline of the JSON readers.
inline constexpr char const* kCJsonRead = "cjson_read";

/// An array of 10,000 records of five members, about 1 MB.
std::string const& json_records();

} // namespace bench
