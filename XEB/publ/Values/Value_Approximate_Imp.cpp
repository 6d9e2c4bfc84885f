#include "XEB/publ/Values/Value_Approximate_Imp.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace xeb {
namespace {

/// "%*.*f" in at most `maxChars` characters, or nothing when the whole part alone needs more.
std::optional<ShortText> PrintFixed(double number, size_t width, int32_t decimals, size_t maxChars)
{
    // So far behind the cut, further decimals cannot change what is kept.
    constexpr int32_t kMostDecimals = 2 * ShortText::kCapacity;

    char chars[ShortText::kCapacity + 1 + kMostDecimals];
    auto const [last, error] =
        std::to_chars(chars, std::end(chars), number, std::chars_format::fixed, std::min(decimals, kMostDecimals));
    if (error != std::errc())
        return std::nullopt;

    std::string_view digits(chars, last);
    if (std::min(digits.find('.'), digits.size()) > maxChars)
        return std::nullopt;
    digits = digits.substr(0, maxChars);
    if (digits.ends_with('.'))
        digits.remove_suffix(1);

    ShortText text;
    for (size_t length = digits.size(); length < std::min(width, maxChars); ++length)
        text.Append(' ');
    text.Append(digits);
    return text;
}

} // namespace

template <uint32_t kCode>
smart_ptr<I_Value> Value_Approximate_Imp<kCode>::Clone(bool withValue) const
{
    return this->CompleteClone(new Value_Approximate_Imp(*this), withValue);
}

template <uint32_t kCode>
ShortText Value_Approximate_Imp<kCode>::Print() const
{
    if (auto const text = PrintFixed(this->Load(), m_precision, m_scale, kTypeTable[kCode].maxChars - 1))
        return *text;
    return PrintGeneral(this->Load(), std::numeric_limits<NumberOf<kCode>>::max_digits10);
}

template class Value_Approximate_Imp<TypeCode::kFloat>;
template class Value_Approximate_Imp<TypeCode::kDouble>;
template class Value_Nullable<Value_float>;
template class Value_Nullable<Value_double>;

} // namespace xeb
