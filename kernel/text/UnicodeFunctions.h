#pragma once

#include <cstdint>
#include <string_view>

namespace kernel {

/// Orders two texts after case folding, with ICU's folding `options`.
int32_t CompareFolded(std::u16string_view left, std::u16string_view right, uint32_t options = 0);

/// Fills the `pwu_` slots and those of the default code page.
void InstallUnicodeFunctions();

} // namespace kernel
