#pragma once

#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/NumberText.h"

// Numbers in NUL-terminated texts. NumberText.h states the rules of each form.

namespace xeb {

/// The number at the start of `text`; 0 when there is none or `text` is null. `va_atoll` also reads "0x..." as
/// hexadecimal and "0..." as octal.
WSHARED_API double va_atof(char const* text);
WSHARED_API int32_t va_atol(char const* text);
WSHARED_API int64_t va_atoll(char const* text);
WSHARED_API uint32_t va_atoul(char const* text);
WSHARED_API uint64_t va_atoull(char const* text);

/// The same in decimal, from at most the first 40, 11, 20, 10 and 20 units, in this order.
WSHARED_API double u_utof(char16_t const* text);
WSHARED_API int32_t u_utol(char16_t const* text);
WSHARED_API int64_t u_utoll(char16_t const* text);
WSHARED_API uint32_t u_ustoul(char16_t const* text);
WSHARED_API uint64_t u_ustoull(char16_t const* text);

/// Writes the number (a double as "%g") and a NUL, at most 21 elements, and returns the position of the NUL.
WSHARED_API char* va_ftoa(double value, char* buffer);
WSHARED_API char* va_lltoa(int64_t value, char* buffer);
WSHARED_API char* va_ltoa(int32_t value, char* buffer);
WSHARED_API char* va_ulltoa(uint64_t value, char* buffer);
WSHARED_API char* va_ultoa(uint32_t value, char* buffer);
WSHARED_API char16_t* u_ftos(double value, char16_t* buffer);
WSHARED_API char16_t* u_lltou(int64_t value, char16_t* buffer);
WSHARED_API char16_t* u_ltou(int32_t value, char16_t* buffer);
WSHARED_API char16_t* u_ulltous(uint64_t value, char16_t* buffer);
WSHARED_API char16_t* u_ultous(uint32_t value, char16_t* buffer);

/// The decimal text of one integer, held inside the object.
template <class Char>
class IntegerText {
public:
    template <std::integral Integer>
    explicit IntegerText(Integer value)
    {
        CopyTerminated(FormatInteger(value).view(), m_text);
    }

    Char const* c_str() const { return m_text; }

private:
    Char m_text[22];
};

using ToCharPtr = IntegerText<char>;
using ToUCharPtr = IntegerText<char16_t>;

} // namespace xeb
