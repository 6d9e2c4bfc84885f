#pragma once

#include "XEB/publ/Util_classes/NumberText.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace xeb {

/// The number at `bytes`, which need no alignment. Any byte but 0 is a true `bool`.
template <class Number>
Number LoadNumber(void const* bytes)
{
    std::conditional_t<std::is_same_v<Number, bool>, uint8_t, Number> stored;
    std::memcpy(&stored, bytes, sizeof stored);
    return static_cast<Number>(stored);
}

template <class Number>
void StoreNumber(void* bytes, Number number)
{
    std::memcpy(bytes, &number, sizeof number);
}

/// How one native number becomes another among the values: as in C, but defined for every argument.
template <class To, class From>
To CastNumber(From number)
{
    if constexpr (std::is_same_v<To, bool>)
        return number != 0;
    else if constexpr (std::is_integral_v<To> && std::is_floating_point_v<From>)
        return TruncateTo<To>(number);
    else
        return static_cast<To>(number);
}

/// -1, 0 or 1; numbers without an order give 1.
template <class Number>
int32_t CompareNumbers(Number left, Number right)
{
    if (left == right)
        return 0;
    return left < right ? -1 : 1;
}

} // namespace xeb
