#pragma once

#include <source_location>
#include <string_view>

namespace fuzz {

/// Gives one input to the code under test. Every fuzz target defines it; an exception that leaves it is a finding.
void run(std::string_view input);

/// Ends the run with a finding unless `holds`.
void require(bool holds, std::source_location where = std::source_location::current());

} // namespace fuzz
