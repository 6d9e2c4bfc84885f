/*
 * Checks the exceptions of the SQL layer in three ways: thrown directly, raised by the kernel
 * during a call from the language side, and assigned to one another. The first two tests turn an
 * exception pointer into a plain record of type name, code and matching bases through `catch_as`,
 * then compare that record with the expected values. The last test works on an exception object
 * directly, without throwing it.
 */
#include "XEB/publ/Core/Exceptions.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/core/Error.h"

#include <typeinfo>

using namespace zelk;
using namespace zelk::test;

namespace {

/// The name of the kind that `exception` is caught as, the code that it carries, and whether the base of the SQL
/// layer and the foundation's base catch it too.
struct Caught {
    // Stays empty, with `code` at 0, when the exception is not caught as the requested kind. The
    // tests use the empty name as the sign of no match.
    std::string kind;
    uint32_t code = 0;
    bool asSqlBase = false;
    bool asBase = false;
};

// Rethrows the same exception three times, because one try block runs only its first matching
// handler and could not report the bases separately. Unmatched exceptions are swallowed, so the
// function returns a record in either case.
template <class Kind>
Caught catch_as(std::exception_ptr const& exception)
{
    Caught caught;
    try {
        std::rethrow_exception(exception);
    } catch (Kind const& error) {
        // `typeid` on a reference to a polymorphic object gives the dynamic type. Catching as a
        // base such as `xException` therefore still yields the name of the concrete kind.
        caught.kind = typeid(error).name();
        caught.code = error.get_ErrorCode();
    } catch (...) {
    }
    try {
        std::rethrow_exception(exception);
    } catch (xeb::wsql::xWSQLException const&) {
        caught.asSqlBase = true;
    } catch (...) {
    }
    try {
        std::rethrow_exception(exception);
    } catch (xeb::xException const&) {
        caught.asBase = true;
    } catch (...) {
    }
    return caught;
}

// Throws a default-constructed `Kind`, so the code seen later is its default one. The returned
// pointer keeps the exception alive after the handler ends.
template <class Kind>
std::exception_ptr thrown()
{
    try {
        throw Kind();
    } catch (...) {
        return std::current_exception();
    }
}

} // namespace

TEST(SqlExceptions, EachKindHasItsDefaultCodeAndIsCaughtAsItselfAndAsEachBase)
{
    struct Case {
        Caught caught;
        std::string kind;
        uint32_t code;
    };
    // The base of the layer is added by hand, before the kinds from the macro list.
    std::vector<Case> cases{{catch_as<xeb::wsql::xWSQLException>(thrown<xeb::wsql::xWSQLException>()),
                             typeid(xeb::wsql::xWSQLException).name(), 0x99000}};
// Expands to one row per listed kind, with the same kind thrown, caught and named.
#define ADD_CASE(Kind, defaultCode)                                                                                    \
    cases.push_back(                                                                                                   \
        {catch_as<xeb::wsql::Kind>(thrown<xeb::wsql::Kind>()), typeid(xeb::wsql::Kind).name(), defaultCode});
    XEB_SQL_EXCEPTION_KINDS(ADD_CASE)
#undef ADD_CASE
    ASSERT_EQ(cases.size(), 15u);
    // The kind was caught through its own handler, so an equal name also shows that no more
    // derived type was thrown.
    for (auto const& each : cases) {
        EXPECT_EQ(each.caught.kind, each.kind);
        EXPECT_EQ(each.caught.code, each.code) << each.kind;
        EXPECT_TRUE(each.caught.asSqlBase) << each.kind;
        EXPECT_TRUE(each.caught.asBase) << each.kind;
    }

    // No kind derives from another.
    EXPECT_TRUE(catch_as<xeb::wsql::xCursorError>(thrown<xeb::wsql::xUserError>()).kind.empty());
    // Handlers match an exception's own type and its bases, never a type derived from it, so a
    // plain base exception must slip past `xUserError`.
    EXPECT_TRUE(catch_as<xeb::wsql::xUserError>(thrown<xeb::wsql::xWSQLException>()).kind.empty());
}

TEST(SqlExceptions, ThrownByTheKernelKeepTheirKindAsTheCauseOfTheCallsError)
{
    Any const db = database_in_memory("CREATE TABLE t (a)");
    struct Case {
        char const* query;
        std::string kind;
        uint32_t code;
    };
    // A misspelt keyword and a missing table share the access error 0x42000, while blank text and
    // an unclosed string literal give the parser error 0x71000.
    for (auto const& [query, kind, code] :
         {Case{"SELEC 1", typeid(xeb::wsql::xSyntaxOrAccessSQLError).name(), 0x42000},
          Case{"SELECT * FROM missing", typeid(xeb::wsql::xSyntaxOrAccessSQLError).name(), 0x42000},
          Case{"  ", typeid(xeb::wsql::xSQLParserError).name(), 0x71000},
          Case{"SELECT 'open", typeid(xeb::wsql::xSQLParserError).name(), 0x71000}}) {
        auto const result = call_method(db, "sqlExecute", query);
        ASSERT_TRUE(result.is_error()) << query;
        auto const cause = result.error().cause();
        ASSERT_TRUE(cause) << query;
        // Catches as the foundation's base because the kind differs by row. A name that is not
        // empty already shows that this base matched, so `asBase` needs no check here.
        auto const caught = catch_as<xeb::xException>(cause);
        EXPECT_EQ(caught.kind, kind) << query;
        EXPECT_EQ(caught.code, code) << query;
        EXPECT_TRUE(caught.asSqlBase) << query;
    }

    // Puts a record under the cursor's query, so that there is something to drop and the refusal
    // cannot come from an empty result.
    call(db, "sqlExecute", "INSERT INTO t VALUES (1)");
    Any const readOnly = call(db, "sqlSelect", "SELECT a FROM t", "client", "readonly", "random");
    auto const refused = call_method(readOnly, "dropRecord");
    ASSERT_TRUE(refused.is_error());
    ASSERT_TRUE(refused.error().cause());
    // Asks for the exact kind, so any other kind would leave the name empty and fail the next
    // check.
    auto const caught = catch_as<xeb::wsql::xCursorError>(refused.error().cause());
    EXPECT_EQ(caught.kind, typeid(xeb::wsql::xCursorError).name());
    EXPECT_EQ(caught.code, 0x56000u);
    EXPECT_TRUE(caught.asSqlBase);
    EXPECT_TRUE(caught.asBase);
}

TEST(SqlExceptions, KeepTheirParametersThroughSelfAssignmentAndAssignmentFromAnother)
{
    xeb::wsql::xUserError error(0x50001, "first", "second");
    xeb::wsql::xUserError const& alias = error;
    // Source and target are the same object here. An assignment that released its old parameters
    // before copying would lose both texts.
    error = alias;
    EXPECT_EQ(error.get_ErrorCode(), 0x50001u);
    EXPECT_EQ(error.get_Param(1), xeb::String("first"));
    EXPECT_EQ(error.get_Param(2), xeb::String("second"));
    // Parameters count from 1, and an index past those given, here 3 of 2, yields an empty string.
    EXPECT_EQ(error.get_Param(3), xeb::String());

    // Goes from two parameters to one, so the old "second" must disappear and not linger at index
    // 2.
    error = xeb::wsql::xUserError(0x50002, "other");
    EXPECT_EQ(error.get_ErrorCode(), 0x50002u);
    EXPECT_EQ(error.get_Param(1), xeb::String("other"));
    EXPECT_EQ(error.get_Param(2), xeb::String());
}
