/*
 * Tests the response object as a holder of status, data, status text, url and redirect count. The
 * status is treated differently by route: the class's constructor refuses an Integer beyond 32
 * bits, while the property setter keeps its low 32 bits. Clones carry all five values but are
 * independent objects.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/classes/Class.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/collections/List.h"
#include "zelk/core/results.h"
#include "zelk/http/CurlResponse.h"

namespace zelk {
namespace {

TEST(CurlResponse, StartsWithItsStatusAndDataAndEmptyDefaults)
{
    // A plain holder: its handle is a view of no interface, although its class is cloneable.
    static_assert(!std::is_base_of_v<I_Cloneable, CurlResponse>);
    CurlResponse const response(200, ByteArray("body"));
    EXPECT_EQ(response.status(), 200);
    EXPECT_EQ(response.data(), ByteArray("body"));
    EXPECT_EQ(response.statusText(), String());
    EXPECT_EQ(response.url(), String());
    EXPECT_EQ(response.redirectCount(), 0);
}

TEST(CurlResponse, IsMadeByItsClassWithA32BitStatus)
{
    // Includes both ends of the signed 32-bit range, which must pass unchanged.
    for (int64_t status : {404LL, 2147483647LL, -2147483648LL}) {
        auto const made = CurlResponse::cast(CurlResponse::getClass()(Integer(status), ByteArray("x")));
        ASSERT_TRUE(made) << status;
        EXPECT_EQ(made.unwrap().status(), status);
    }
    // 2147483648 is one above the largest accepted status; it is refused rather than wrapped to a
    // negative number.
    for (Any const& refused : {Any(Integer(2147483648LL)), Any(List<Any>())})
        EXPECT_TRUE(internal::is_error_result(CurlResponse::getClass()(refused, ByteArray("x")))) << refused;
    EXPECT_TRUE(internal::is_error_result(CurlResponse::getClass()(Integer(200), List<Any>())));
}

TEST(CurlResponse, ReadsAnIntegerWrittenFromAScriptAsItsLow32Bits)
{
    CurlResponse const response(200, ByteArray());
    response.setStatus(-1);
    EXPECT_EQ(response.status(), -1);
    // 2^32 + 7 has 7 in its low 32 bits, so the write succeeds and the status reads 7.
    response.setPropertyValue(CurlResponse::$$status, Integer((int64_t{1} << 32) + 7)).unwrap();
    EXPECT_EQ(response.status(), 7);
    // What is no Integer reads as 0.
    EXPECT_TRUE(internal::is_error_result(response.setPropertyValue(CurlResponse::$$status, List<Any>())));
    // The refused write leaves the 7 from the earlier assignment in place.
    EXPECT_EQ(response.status(), 7);
}

TEST(CurlResponse, ClonesAreOtherObjectsWithTheSameValues)
{
    CurlResponse const response(301, ByteArray("moved"));
    response.setStatusText("Moved Permanently");
    response.setUrl("http://127.0.0.1/new");
    response.setRedirectCount(2);
    // Both kinds of clone must pass the same checks, as the response holds plain values.
    for (CurlResponse const& copy : {response.clone(), response.deepClone()}) {
        EXPECT_FALSE(test::same_object(copy, response));
        EXPECT_EQ(copy.status(), 301);
        EXPECT_EQ(copy.data(), ByteArray("moved"));
        EXPECT_EQ(copy.statusText(), String("Moved Permanently"));
        EXPECT_EQ(copy.url(), String("http://127.0.0.1/new"));
        EXPECT_EQ(copy.redirectCount(), 2);
        // The setter works through a const handle because the state lives in the object behind it.
        // The original keeps 301, so the clone does not share that state.
        copy.setStatus(200);
        EXPECT_EQ(response.status(), 301);
    }
    // Cloning also works when no status text was ever set, and the clone gives the same empty
    // default.
    EXPECT_EQ(CurlResponse(200, ByteArray()).clone().statusText(), String());
}

} // namespace
} // namespace zelk
