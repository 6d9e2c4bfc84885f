/*
 * Checks what the library's exceptions carry and how they cross library borders, and that
 * `ByteReader` stops at the end of its data. The text of an exception depends on its code, its
 * parameters, its connection and the global slot `gpFormatErrorMessage`, so tests swap that slot
 * with a `ScopedSlot`. `Connection` supplies a fixed error text and a reference count to observe.
 */
#include "XEB/publ/Core/Exceptions.h"

#include "XEB/publ/Core/ByteReader.h"
#include "XEB/publ/Core/I_Converter.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Interfaces/I_Connection.h"
#include "tests/XEB/support/Sibling.h"

namespace xeb {
namespace {

using namespace std::literals;

class Connection : public RefCounted<I_Connection> {
    String get_ErrorString() const override { return "from the server"; }
};

// Makes each parameter visible, in order. It reads four entries unconditionally, so the array must
// have at least four.
String ShowAllParams(uint32_t, char16_t const* const* params)
{
    return String(params[0]) << '|' << params[1] << '|' << params[2] << '|' << params[3];
}

TEST(Exceptions, OfASiblingLibraryAreCaughtByKind)
{
    try {
        CreateConverter("no such encoding");
        // Handlers are tried in order, so an exception whose type is mistaken for `xStreamError`
        // would end in the first one and fail.
        FAIL();
    } catch (xStreamError const&) {
        FAIL() << "caught as another kind";
    } catch (xInvalidCharSetError const& error) {
        EXPECT_EQ(error.get_ErrorString(), "Error 0x2C000: no such encoding");
    }

    EXPECT_EQ(test::thrown_code<wsql::xWSQLException>([] { throw wsql::xSyntaxOrAccessSQLError(); }), 0x42000u);
    EXPECT_EQ(test::thrown_code([] { throw xSuccess(); }), 0u);
    EXPECT_EQ(xException().get_ErrorCode(), 0x99000u);
}

TEST(Exceptions, KeepAnEmptyPointerTextButDropAnEmptyString)
{
    test::ScopedSlot const formatter(gpFormatErrorMessage, ShowAllParams);
    // An empty text given as a pointer stays an empty field, while a null or omitted one shows as
    // UNKNOWN.
    EXPECT_EQ(xValueError(1, "", nullptr, "é").get_ErrorString(), "|UNKNOWN|é|UNKNOWN");
    EXPECT_EQ(xValueError(1, u"", nullptr, nullptr, u"d").get_ErrorString(), "|UNKNOWN|UNKNOWN|d");
    EXPECT_EQ(xValueError(1, ""s, "b"s).get_ErrorString(), "UNKNOWN|b|UNKNOWN|UNKNOWN");
    EXPECT_EQ(xValueError(1, String()).get_ErrorString(), "UNKNOWN|UNKNOWN|UNKNOWN|UNKNOWN");

    xValueError error(1, "a secret word", nullptr, "secret", "other");
    // Parameter 1 merely contains the word, yet it is replaced as a whole: the result is "***" and
    // not "a *** word".
    error.FindAndReplaceParams(error.get_Param(3), "***");
    EXPECT_EQ(error.get_ErrorString(), "***|UNKNOWN|***|other");
    // Parameters count from 1, so 0 and 5 are out of range, and 2 was given as null.
    for (uint32_t const index : {0, 2, 5})
        EXPECT_TRUE(error.get_Param(index).isEmpty());
}

TEST(Exceptions, TextFollowsEveryFallback)
{
    auto const connection = make_smart<Connection>();
    struct Case {
        // A reference, since a copy would slice the derived exception down to `xException`. The
        // temporaries in the calls below live until `check` returns.
        xException const& error;
        char const* withFormatter;
        char const* without;
    };
    auto const check = [](Case const& each) {
        EXPECT_EQ(each.error.get_ErrorString(), each.withFormatter);
        // Must end with the call, because the next case expects the formatter to be back.
        test::ScopedSlot const none(gpFormatErrorMessage, nullptr);
        EXPECT_EQ(each.error.get_ErrorString(), each.without);
    };

    check({xDBError(0x51001, "one", nullptr, "three"), "Error 0x51001: one; three", "one"});
    check({xDBError(), "Error 0x51000", "UNKNOWN"});
    check({xDBError(1, String("own"), connection.get()), "own", "own"});
    check({xDBError(1, String(), connection.get()), "from the server", "from the server"});
    check({wsql::xUserError(0x50FFF, "mine"), "mine", "mine"});
    check({wsql::xUserError(), "UNKNOWN", "UNKNOWN"});
    // Unlike 0x50FFF above, this code goes to the formatter; without one the text is UNKNOWN,
    // although the exception has a parameter and a connection.
    check({wsql::xUserError(0x51000, String("x"), connection.get()), "Error 0x51000: x", "UNKNOWN"});
}

TEST(Exceptions, BalanceTheirConnectionsReferences)
{
    auto const first = make_smart<Connection>();
    auto const second = make_smart<Connection>();
    {
        xDBError const source(1, String("source"), first.get());
        xDBError target(2, String("target"), second.get());
        // The count of 3 is made up of the smart pointer, `source` and `target`; the temporary
        // copy is gone by then. `second` falls back to 1 because the assignment releases it.
        target = xDBError(source);
        EXPECT_EQ(first->get_RefsCount(), 3u);
        EXPECT_EQ(second->get_RefsCount(), 1u);

        xDBError const& same = target;
        // Self-assignment must not lose the text or the connection while replacing them with
        // themselves.
        target = same;
        EXPECT_EQ(target.get_ErrorCode(), 1u);
        EXPECT_EQ(target.get_Param(1), "source");
        EXPECT_EQ(target.get_Connection(), first.get());
    }
    EXPECT_EQ(first->get_RefsCount(), 1u);
}

TEST(Exceptions, AnInternalErrorNamesItsPlaceAndKeepsItsMessage)
{
    try {
        ThrowInternalError(0x99514, "file", "function", 282, "why");
    } catch (xInternalError const& error) {
        EXPECT_EQ(error.get_ErrorString(), "Error 0x99514: FILE: file FUNCTION: function LINE: 282; why");
        EXPECT_EQ(error.get_Param(2), "why");
    }
}

TEST(ByteReader, NeverReadsPastTheEnd)
{
    uint8_t const bytes[] = {2, 0x34, 0x12, 7};
    ByteReader reader(bytes, sizeof bytes);
    // Any nonzero byte reads as true; the two after it are little-endian.
    EXPECT_TRUE(reader.Read<bool>());
    EXPECT_EQ(reader.Read<uint16_t>(), 0x1234);
    // Only one byte is left. The failed read must not consume it, as the later read of 7 shows.
    EXPECT_EQ(test::thrown_code<xStreamError>([&] { reader.Read<uint16_t>(); }), ErrorCode::kEndOfStream);
    // From position 3 the sum wraps to 2, so a check that adds the count to the position would let
    // this skip through.
    EXPECT_THROW(reader.Skip(UINT64_MAX), xStreamError);
    EXPECT_EQ(reader.Read<uint8_t>(), 7);
    EXPECT_TRUE(reader.get_IsAtEnd());

    // The third argument replaces the exception that is thrown at the end of the data.
    EXPECT_THROW(ByteReader(nullptr, 0, [] { throw xSetError(); }).Skip(1), xSetError);
}

} // namespace
} // namespace xeb
