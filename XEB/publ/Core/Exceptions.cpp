#include "XEB/publ/Core/Exceptions.h"

#include "XEB/publ/Core/Slots.h"

#define XEB_DEFINE_KIND(Kind, code)                                                                                    \
    void Kind::DummyCall() const {}

namespace xeb {

XEB_EXCEPTION_KINDS(XEB_DEFINE_KIND)

namespace wsql {

XEB_SQL_EXCEPTION_KINDS(XEB_DEFINE_KIND)

void xWSQLException::DummyCall() const {}

String xWSQLException::get_ErrorString() const
{
    if (ErrorCode::BlockOf(get_ErrorCode()) == xUserError::kDefaultCode)
        return ParamOrUnknown(1);
    return gpFormatErrorMessage ? FormattedMessage() : String(kUnknownText);
}

} // namespace wsql

void ThrowInternalError(uint32_t code, char const* file, char const* function, uint32_t line, char const* message)
{
    ThrowInternalError(code, file, function, line, message ? String(message).c_str() : nullptr);
}

void ThrowInternalError(uint32_t code, char const* file, char const* function, uint32_t line, char16_t const* message,
                        char16_t const* second, char16_t const* third)
{
    String location;
    location << "FILE: " << file << " FUNCTION: " << function << " LINE: " << line;
    throw xInternalError(code, location.c_str(), message, second, third);
}

} // namespace xeb
