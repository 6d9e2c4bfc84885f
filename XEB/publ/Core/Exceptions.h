#pragma once

#include "XEB/publ/Core/ErrorCodes.h"
#include "XEB/publ/Core/xException.h"

/// The kinds that derive from `xException`, each with its default code: the first of its block of 4096.
#define XEB_EXCEPTION_KINDS(KIND)                                                                                      \
    KIND(xSuccess, 0)                                                                                                  \
    KIND(xWarning, 0x1000)                                                                                             \
    KIND(xFeatureError, 0xA000)                                                                                        \
    KIND(xConstraintError, 0x23000)                                                                                    \
    KIND(xTransactionStateError, 0x25000)                                                                              \
    KIND(xInvalidCharSetError, 0x2C000)                                                                                \
    KIND(xRollbackError, 0x40000)                                                                                      \
    KIND(xDBError, 0x51000)                                                                                            \
    KIND(xSequenceError, 0x52000)                                                                                      \
    KIND(xInsufficientError, 0x53000)                                                                                  \
    KIND(xExternalError, 0x54000)                                                                                      \
    KIND(xInterruptError, 0x57000)                                                                                     \
    KIND(xShutdownError, 0x58000)                                                                                      \
    KIND(xOSFileError, 0x59000)                                                                                        \
    KIND(xStreamError, 0x60000)                                                                                        \
    KIND(xEncryptionError, 0x61000)                                                                                    \
    KIND(xValueError, 0x62000)                                                                                         \
    KIND(xSSLError, 0x63000)                                                                                           \
    KIND(xBonjourError, 0x64000)                                                                                       \
    KIND(xPictureError, 0x65000)                                                                                       \
    KIND(xKeyValueError, 0x69000)                                                                                      \
    KIND(xTableError, 0x70000)                                                                                         \
    KIND(xUDF_AggrError, 0x73000)                                                                                      \
    KIND(xFieldError, 0x80000)                                                                                         \
    KIND(xLinkError, 0x81000)                                                                                          \
    KIND(xConnectionError, 0x82000)                                                                                    \
    KIND(xIndexError, 0x83000)                                                                                         \
    KIND(xIndexStyleError, 0x84000)                                                                                    \
    KIND(xCompressorError, 0x86000)                                                                                    \
    KIND(xXMLParserError, 0x87000)                                                                                     \
    KIND(xViewError, 0x88000)                                                                                          \
    KIND(xSetError, 0x89000)                                                                                           \
    KIND(xMethodError, 0x90000)                                                                                        \
    KIND(xTriggerError, 0x91000)                                                                                       \
    KIND(xStoredProcedureError, 0x92000)                                                                               \
    KIND(xBrindorError, 0x93000)                                                                                       \
    KIND(xUDFError, 0x94000)                                                                                           \
    KIND(xReportError, 0x95000)                                                                                        \
    KIND(xTypeError, 0x96000)                                                                                          \
    KIND(xVolumeError, 0x97000)                                                                                        \
    KIND(xAspectError, 0x98000)                                                                                        \
    KIND(xInternalError, 0x99000)                                                                                      \
    KIND(xConfigError, 0xF0000)

/// The kinds of the SQL layer, which derive from `wsql::xWSQLException`. Below 0x50000 the default codes, read as five
/// hexadecimal digits, are the SQLSTATE classes of the same conditions.
#define XEB_SQL_EXCEPTION_KINDS(KIND)                                                                                  \
    KIND(xDynamicSQLError, 0x7000)                                                                                     \
    KIND(xCardinalitySQLError, 0x21000)                                                                                \
    KIND(xDataSQLError, 0x22000)                                                                                       \
    KIND(xDynSyntaxOrAccessSQLError, 0x37000)                                                                          \
    KIND(xSyntaxOrAccessSQLError, 0x42000)                                                                             \
    KIND(xUserError, 0x50000)                                                                                          \
    KIND(xWSQL_Semantic, 0x55000)                                                                                      \
    KIND(xCursorError, 0x56000)                                                                                        \
    KIND(xBackupError, 0x66000)                                                                                        \
    KIND(xScheduleError, 0x67000)                                                                                      \
    KIND(xSqliteError, 0x68000)                                                                                        \
    KIND(xSQLParserError, 0x71000)                                                                                     \
    KIND(xDuckDBError, 0x72000)                                                                                        \
    KIND(xServerError, 0x74000)

// A kind has its base's constructors and its own default code. `DummyCall` is defined out of line, which gives the
// kind one exported type information, so that it is caught across libraries.
#define XEB_EXCEPTION_MEMBERS(Kind, Base, code)                                                                        \
public:                                                                                                                \
    static constexpr uint32_t kDefaultCode = code;                                                                     \
    using Base::Base;                                                                                                  \
    Kind() : Base(kDefaultCode) {}                                                                                     \
                                                                                                                       \
protected:                                                                                                             \
    virtual void DummyCall() const

#define XEB_DECLARE_KIND(Kind, code)                                                                                   \
    class WSHARED_API Kind : public xException {                                                                       \
        XEB_EXCEPTION_MEMBERS(Kind, xException, code);                                                                 \
    };

#define XEB_DECLARE_SQL_KIND(Kind, code)                                                                               \
    class WSHARED_API Kind : public xWSQLException {                                                                   \
        XEB_EXCEPTION_MEMBERS(Kind, xWSQLException, code) override;                                                    \
    };

namespace xeb {

XEB_EXCEPTION_KINDS(XEB_DECLARE_KIND)

namespace wsql {

/// The base of the SQL layer's exceptions.
class WSHARED_API xWSQLException : public xException {
    XEB_EXCEPTION_MEMBERS(xWSQLException, xException, ErrorCode::kInternal);

public:
    /// For a code in the block of `xUserError`, parameter 1; otherwise the formatter's text. "UNKNOWN" when that is
    /// missing. The connection is not consulted.
    String get_ErrorString() const override;
};

XEB_SQL_EXCEPTION_KINDS(XEB_DECLARE_SQL_KIND)

} // namespace wsql

/// Throws `xInternalError`. Parameter 1 names the file, function and line; the messages follow as parameters 2 to 4.
[[noreturn]] WSHARED_API void ThrowInternalError(uint32_t code, char const* file, char const* function, uint32_t line,
                                                 char const* message = nullptr);
[[noreturn]] WSHARED_API void ThrowInternalError(uint32_t code, char const* file, char const* function, uint32_t line,
                                                 char16_t const* message, char16_t const* second = nullptr,
                                                 char16_t const* third = nullptr);

} // namespace xeb

#undef XEB_DECLARE_SQL_KIND
#undef XEB_DECLARE_KIND
#undef XEB_EXCEPTION_MEMBERS
