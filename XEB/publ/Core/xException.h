#pragma once

#include "XEB/publ/Core/ErrorCodes.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"

#include <array>
#include <optional>
#include <string>

namespace xeb {

class I_Connection;

/// The base of the foundation's exceptions (see Exceptions.h for the kinds): a code, up to four text parameters and
/// the connection, if any, on which the error arose. It does not derive from `std::exception`.
class WSHARED_API xException {
public:
    static constexpr uint32_t kDefaultCode = ErrorCode::kInternal;
    static constexpr uint32_t kParamCount = 4;

    /// The text of an exception that has nothing to say, and of an absent parameter.
    static constexpr char16_t kUnknownText[] = u"UNKNOWN";

    xException();

    /// A null text leaves its parameter absent.
    explicit xException(uint32_t code, char16_t const* p1 = nullptr, char16_t const* p2 = nullptr,
                        char16_t const* p3 = nullptr, char16_t const* p4 = nullptr);
    xException(uint32_t code, char const* p1, char const* p2 = nullptr, char const* p3 = nullptr,
               char const* p4 = nullptr);

    /// An empty text leaves its parameter absent.
    xException(uint32_t code, std::string p1, std::string p2 = {}, std::string p3 = {}, std::string p4 = {});
    xException(uint32_t code, String const& message, I_Connection* connection = nullptr);

    xException(xException const& other);
    xException& operator=(xException const& other);
    virtual ~xException();

    /// Without a connection, the text of `gpFormatErrorMessage` when that slot is filled. Otherwise parameter 1, else
    /// the connection's error text, else "UNKNOWN".
    virtual String get_ErrorString() const;

    uint32_t get_ErrorCode() const { return m_code; }

    /// Adds no reference.
    I_Connection* get_Connection() const { return m_connection.get(); }

    /// Parameter 1 to 4. An absent one, or any other index, gives the empty string.
    String const& get_Param(uint32_t index) const;

    /// Replaces, as a whole, every parameter in which `what` occurs.
    void FindAndReplaceParams(String const& what, String const& with);

protected:
    /// Parameter 1 to 4, or "UNKNOWN" when it is absent.
    char16_t const* ParamOrUnknown(uint32_t index) const;

    /// The text of `gpFormatErrorMessage`, which must be filled.
    String FormattedMessage() const;

private:
    uint32_t m_code;
    std::array<std::optional<String>, kParamCount> m_params;
    smart_ptr<I_Connection> m_connection;
};

} // namespace xeb
