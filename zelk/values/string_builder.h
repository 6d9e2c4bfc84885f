#pragma once

#include "zelk/values/String.h"

#include <string>

namespace zelk {

/// Gathers texts into one String.
class WSHARED_API string_builder {
public:
    string_builder& append(String const& text);
    string_builder& append(std::u16string_view text);
    string_builder& append(char const* text);

    String build() const;

private:
    std::u16string _units;
};

} // namespace zelk
