/*
 * Stores an error code with up to four optional texts and builds the message when it is asked for.
 * The formatter slot is therefore consulted at that moment, not when the exception is made.
 */
#include "XEB/publ/Core/xException.h"

#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Interfaces/I_Connection.h"

namespace xeb {
namespace {

// Null means absent, but an empty text is present: it reaches the formatter as "" and not as
// "UNKNOWN".
template <class Char>
std::optional<String> UnlessNull(Char const* text)
{
    return text ? std::optional<String>(std::in_place, text) : std::nullopt;
}

std::optional<String> UnlessEmpty(std::string_view text)
{
    return text.empty() ? std::nullopt : std::optional<String>(std::in_place, text);
}

} // namespace

xException::xException() : xException(kDefaultCode) {}

xException::xException(uint32_t code, char16_t const* p1, char16_t const* p2, char16_t const* p3, char16_t const* p4)
    : m_code(code), m_params{UnlessNull(p1), UnlessNull(p2), UnlessNull(p3), UnlessNull(p4)}
{}

xException::xException(uint32_t code, char const* p1, char const* p2, char const* p3, char const* p4)
    : m_code(code), m_params{UnlessNull(p1), UnlessNull(p2), UnlessNull(p3), UnlessNull(p4)}
{}

xException::xException(uint32_t code, std::string p1, std::string p2, std::string p3, std::string p4)
    : m_code(code), m_params{UnlessEmpty(p1), UnlessEmpty(p2), UnlessEmpty(p3), UnlessEmpty(p4)}
{}

// The message takes the place of parameter 1, so `get_Param(1)` returns it.
xException::xException(uint32_t code, String const& message, I_Connection* connection)
    : m_code(code), m_connection(connection)
{
    if (!message.isEmpty())
        m_params[0] = message;
}

// Defaulted here and not in the class, because copying and destroying the connection pointer needs
// the complete interface type, which the header merely declares.
xException::xException(xException const& other) = default;
xException& xException::operator=(xException const& other) = default;
xException::~xException() = default;

String xException::get_ErrorString() const
{
    if (!m_connection && gpFormatErrorMessage)
        return FormattedMessage();
    if (m_params[0])
        return *m_params[0];
    return m_connection ? m_connection->get_ErrorString() : String(kUnknownText);
}

String const& xException::get_Param(uint32_t index) const
{
    // The test for 1 comes first, since index 0 would wrap to 4294967295 in the subtraction.
    bool const present = index >= 1 && index <= kParamCount && m_params[index - 1];
    return present ? *m_params[index - 1] : String::sEmpty();
}

void xException::FindAndReplaceParams(String const& what, String const& with)
{
    // Either argument may be one of the parameters.
    String const sought = what;
    String const replacement = with;
    for (auto& param : m_params) {
        // With "tab" sought, a parameter "table1" becomes `replacement` entirely.
        if (param && param->indexOf(sought) >= 0)
            *param = replacement;
    }
}

char16_t const* xException::ParamOrUnknown(uint32_t index) const
{
    auto const& param = m_params[index - 1];
    return param ? param->c_str() : kUnknownText;
}

String xException::FormattedMessage() const
{
    // These pointers lead into `m_params` or to the constant text, so they last while the
    // exception is unchanged.
    char16_t const* const params[kParamCount] = {ParamOrUnknown(1), ParamOrUnknown(2), ParamOrUnknown(3),
                                                 ParamOrUnknown(4)};
    return gpFormatErrorMessage(m_code, params);
}

} // namespace xeb
