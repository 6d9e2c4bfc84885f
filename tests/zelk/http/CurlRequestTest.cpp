/*
 * Tests the request object and the callbacks that libcurl calls during a transfer, without
 * contacting a server. The request copies header maps on the way in and on the way out, keeps MIME
 * parts in a list, and reports refused script calls as error results that leave its contents
 * unchanged. Checks read the headers through the public accessor and the parts straight from their
 * field, both turned into plain strings. The callbacks are called directly with small buffers to
 * check their return values, which libcurl uses to decide whether to go on.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/classes/Class.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/Property.h"
#include "zelk/core/Error.h"
#include "zelk/http/CurlRequest.h"
#include "zelk/http/curl_transfer.h"
#include "zelk/modules/freeze.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/types/None.h"

#include <cstring>
#include <string>
#include <vector>

namespace zelk {
namespace {

using test::error_message;
using test::same_object;

/// The headers as "name=value" items, in the map's order.
std::vector<std::string> headers_of(I_Map<String, String> const& headers)
{
    std::vector<std::string> items;
    // Iterating the map yields a sequence for each entry, with the key at 0 and the value at 1.
    for (Any const& item : headers) {
        auto const pair = I_Sequence_Generic::cast(item).unwrap();
        items.push_back(String::cast(pair.at(0).unwrap()).unwrap().toStdString() + "=" +
                        String::cast(pair.at(1).unwrap()).unwrap().toStdString());
    }
    return items;
}

/// The stored parts as "name;type;data" items.
std::vector<std::string> parts_of(CurlRequest const& request)
{
    std::vector<std::string> items;
    // Reads the stored list itself from the field, so the checks see what addMimePart left there.
    auto const parts =
        internal::result_cast<List<CurlRequest::MimePart>>(request.fieldValue(CurlRequest::$_mime_parts)).unwrap();
    for (Any const& item : parts) {
        auto const part = CurlRequest::MimePart::cast(item).unwrap();
        // The data goes through a view of the bytes, while name and type are converted as text.
        items.push_back(part.at<0>().toStdString() + ";" + part.at<1>().toStdString() + ";" +
                        std::string(part.at<2>().view()));
    }
    return items;
}

TEST(CurlRequest, StartsAsAGetWithoutHeadersBodyOrPartsInItsModule)
{
    // A plain holder: its handle is a view of no interface, although its class is cloneable.
    static_assert(!std::is_base_of_v<I_Cloneable, CurlRequest>);
    CurlRequest const request("http://127.0.0.1/");
    EXPECT_EQ(request.url(), String("http://127.0.0.1/"));
    EXPECT_EQ(request.httpMethod(), String("GET"));
    EXPECT_TRUE(headers_of(request.headers()).empty());
    EXPECT_TRUE(request.body().isEmpty());
    EXPECT_TRUE(parts_of(request).empty());

    for (char const* name : {"zelk.curl.CurlRequest", "zelk.curl.CurlResponse"})
        EXPECT_TRUE(find_class(name)) << name;
    // Looking the class up by its full name must give the very object that getClass returns, not a
    // second definition.
    EXPECT_TRUE(same_object(find_class("zelk.curl.CurlRequest").unwrap(), CurlRequest::getClass()));
}

TEST(CurlRequest, KeepsOneValueForEachExactHeaderNameAndHandsOutCopies)
{
    CurlRequest const request("http://127.0.0.1/");
    // The second "Accept" replaces the first value, while "accept" becomes an entry of its own:
    // names are compared exactly, including case, although HTTP itself ignores it.
    request.addHeader("Accept", "text/plain");
    request.addHeader("Accept", "text/html");
    request.addHeader("accept", "*/*");
    EXPECT_THAT(headers_of(request.headers()), testing::ElementsAre("Accept=text/html", "accept=*/*"));

    // Writes into the map the accessor returned. The request must not change, so later headers can
    // be added only through the request.
    auto const handedOut = HashMap<String, String>::cast(request.headers()).unwrap();
    handedOut.set(String("X-Later"), String("1")).unwrap();
    HashMap<String, String> const assigned;
    assigned.set(String("X-Token"), String("a")).unwrap();
    request.setHeaders(assigned);
    // Changes the assigned map after setHeaders took it. The result has X-Token alone, which shows
    // that the entries were copied at the time of the call.
    assigned.set(String("X-Later"), String("2")).unwrap();
    EXPECT_THAT(headers_of(request.headers()), testing::ElementsAre("X-Token=a"));

    // The property is declared as a map of texts: a copy comes out as a hash map, any map goes in.
    Property const property = CurlRequest::getClass().definedProperty(CurlRequest::$$headers).unwrap();
    // The getter promises the interface type and not the hash map, so code that reads the property
    // should not rely on the concrete class.
    EXPECT_EQ(property.getter().resultType().name(), String("I_Map<String, String>"));
}

TEST(CurlRequest, KeepsMimePartsInTheOrderInWhichTheyWereAdded)
{
    CurlRequest const request("http://127.0.0.1/");
    // Both parts use the name "file". Unlike headers, the second must not replace the first, as a
    // form may send several files under one name.
    request.addMimePart("file", "text/plain", ByteArray("one"));
    request.addMimePart("file", "application/octet-stream", ByteArray("two"));
    EXPECT_THAT(parts_of(request), testing::ElementsAre("file;text/plain;one", "file;application/octet-stream;two"));
}

TEST(CurlRequest, ItsScriptMethodsAnswerARefusalAndChangeNothing)
{
    CurlRequest const frozen("http://127.0.0.1/");
    // Freezes the request before the first call, so both methods must refuse with the standard
    // frozen error and add nothing.
    internal::freeze_impl(frozen);
    EXPECT_EQ(error_message(call_method(frozen, CurlRequest::$addHeader, String("A"), String("b"))),
              Error::frozen().message().toStdString());
    EXPECT_EQ(error_message(
                  call_method(frozen, CurlRequest::$addMimePart, String("a"), String("text/plain"), ByteArray("b"))),
              Error::frozen().message().toStdString());
    EXPECT_TRUE(headers_of(frozen.headers()).empty());
    EXPECT_TRUE(parts_of(frozen).empty());

    // A frozen map or list refuses too, though the request itself is not frozen.
    CurlRequest const request("http://127.0.0.1/");
    // Freezes the two containers one by one while the request stays open. The refusal then has to
    // come from the map or list and be passed on as an error result.
    internal::freeze_impl(request.fieldValue(CurlRequest::$_headers).unwrap());
    internal::freeze_impl(request.fieldValue(CurlRequest::$_mime_parts).unwrap());
    EXPECT_TRUE(internal::is_error_result(call_method(request, CurlRequest::$addHeader, String("A"), String("b"))));
    EXPECT_TRUE(internal::is_error_result(
        call_method(request, CurlRequest::$addMimePart, String("a"), String("text/plain"), ByteArray("b"))));
    EXPECT_TRUE(headers_of(request.headers()).empty());
    EXPECT_TRUE(parts_of(request).empty());
}

TEST(CurlRequest, AnInstanceWithEmptyFieldsGivesErrorsOrTheFallbacks)
{
    // An instance allocated by the class without constructor arguments, so its fields hold no url,
    // map or list.
    auto const empty = CurlRequest::cast(CurlRequest::getClass().allocateInstance().unwrap()).unwrap();
    EXPECT_TRUE(internal::is_error_result(call_method(empty, CurlRequest::$addHeader, String("A"), String("b"))));
    EXPECT_TRUE(internal::is_error_result(
        call_method(empty, CurlRequest::$addMimePart, String("a"), String("text/plain"), ByteArray("b"))));
    // The getters do not fail on such an instance: they answer with empty values, or "GET" for the
    // method. The add methods above give errors instead, since there is no container to add to.
    EXPECT_EQ(empty.url(), String());
    EXPECT_EQ(empty.httpMethod(), String("GET"));
    EXPECT_TRUE(headers_of(empty.headers()).empty());
    EXPECT_TRUE(empty.body().isEmpty());
    // Its transfer goes nowhere.
    EXPECT_TRUE(internal::is_error_result(empty.perform().resolved()));
}

TEST(CurlRequest, MethodsRefuseArgumentsOfOtherTypesOrCounts)
{
    CurlRequest const request("http://127.0.0.1/");
    // The value has the wrong type here, and in the next call there is one argument too many; the
    // messages differ, so the two refusals can be told apart.
    EXPECT_THAT(error_message(call_method(request, CurlRequest::$addHeader, String("A"), List<Any>())),
                testing::HasSubstr("String"));
    EXPECT_THAT(error_message(call_method(request, CurlRequest::$addHeader, String("A"), String("b"), String("c"))),
                testing::HasSubstr("Unable to call function"));
    // A property assignment is checked in the same way as a method call, and the headers stay
    // empty afterwards.
    EXPECT_TRUE(internal::is_error_result(request.setPropertyValue(CurlRequest::$$headers, Integer(1))));
    EXPECT_TRUE(headers_of(request.headers()).empty());
}

TEST(CurlRequest, TakesAScriptsPlainMapOfTextsAsItsHeadersAndRefusesOneOfOtherValues)
{
    CurlRequest const request("http://127.0.0.1/");
    // This map is declared for any immutable key and any value, as opposed to the property's map
    // of strings. It is accepted because of what it contains.
    HashMap<I_Immutable, Any> const texts;
    texts.set(String("Accept"), String("text/plain")).unwrap();
    // The assignment is repeated in the streamed part just to obtain the error text; that part
    // runs only if the check fails.
    EXPECT_FALSE(internal::is_error_result(request.setPropertyValue(CurlRequest::$$headers, texts)))
        << error_message(request.setPropertyValue(CurlRequest::$$headers, texts));
    // Added after the assignment, and absent from the headers below, so the property setter copies
    // the map too.
    texts.set(String("X-Later"), String("1")).unwrap();
    EXPECT_THAT(headers_of(request.headers()), testing::ElementsAre("Accept=text/plain"));

    HashMap<I_Immutable, Any> const numbers;
    // One value that is no string is enough to refuse the whole map. The headers from the earlier
    // assignment stay as they were, so nothing is cleared before the check.
    numbers.set(String("Accept"), Integer(3)).unwrap();
    EXPECT_EQ(error_message(request.setPropertyValue(CurlRequest::$$headers, numbers)),
              "Expected argument of type 'I_Map<String, String>' but got '<HashMap<I_Immutable, Any> {'Accept':3}>' "
              "instead.\n");
    EXPECT_THAT(headers_of(request.headers()), testing::ElementsAre("Accept=text/plain"));
}

TEST(CurlRequest, ItsClosuresAreTheSameOnlyWhenTheyWrapOneFunction)
{
    // Compares the wrapped functions through the callable objects rather than comparing the
    // handles, so two different objects can count as the same.
    auto const same = [](Any const& a, Any const& b) {
        return internal::object_as<internal::object_value_callable>(a).is_same(
            internal::object_as<internal::object_value_callable>(b));
    };
    auto const clone = [](Any const& callable) {
        return internal::object_as<internal::object_value_callable>(callable).clone();
    };
    CurlRequest const request("http://127.0.0.1/");
    I_Callable_Generic const addHeader = method_of(request, CurlRequest::$addHeader).unwrap();
    I_Callable_Generic const addMimePart = method_of(request, CurlRequest::$addMimePart).unwrap();
    // The clone is another object that wraps the same function, and the comparison holds in both
    // directions.
    EXPECT_TRUE(same(addHeader, clone(addHeader)));
    EXPECT_TRUE(same(clone(addHeader), addHeader));
    EXPECT_FALSE(same(addHeader, addMimePart));

    // A closure over a lambda that holds a request, as a transfer is, is the same as nothing, not even itself.
    I_Callable_Generic const transfer([request] { return request.url(); });
    EXPECT_FALSE(same(transfer, transfer));
    EXPECT_FALSE(same(transfer, clone(transfer)));
    // Although the clone is the same as nothing, it still works: its lambda holds a request and
    // returns that request's url.
    EXPECT_EQ(String::cast(I_Callable_Generic::cast(clone(transfer)).unwrap()()).unwrap(), "http://127.0.0.1/");
}

TEST(CurlTransfer, KeepsTheReasonPhraseOfTheLastStatusLine)
{
    struct Case {
        char const* line;
        char const* status;
    };
    // A status line sets the text to what follows the code, without the line ending: "HTTP/1.1 404
    // Not Found" gives "Not Found". A status line without a phrase sets it to empty, as HTTP/2
    // sends none. Other headers, the blank line and a bare "HTTP" leave the previous text alone.
    for (auto [line, status] : {Case{"HTTP/1.1 404 Not Found\r\n", "Not Found"},
                                {"HTTP/1.1 502 Bad Gateway\r\n", "Bad Gateway"},
                                {"HTTP/2 200\r\n", ""},
                                {"HTTP/1.1 200 \r\n", ""},
                                {"HTTP/1.1\r\n", ""},
                                {"Content-Type: text/plain\r\n", "x"},
                                {"HTTP", "x"},
                                {"\r\n", "x"}}) {
        // Starts from "x" so that a cleared text can be told from an untouched one.
        std::string text = "x";
        std::string copy = line;
        // The full size must come back even for lines that are ignored, because libcurl treats any
        // other count as an error and stops the transfer.
        EXPECT_EQ(internal::curl_header_callback(copy.data(), 1, copy.size(), &text), copy.size());
        EXPECT_EQ(text, status) << line;
    }
}

TEST(CurlTransfer, ReadsTheBodyInPiecesAndWritesWhatArrives)
{
    char const body[] = "0123456789";
    // The last pointer is body + 10, just past the digits, so the closing zero byte of the array
    // is not sent.
    internal::curl_body_cursor cursor{body, body, body + 10};
    std::vector<size_t> counts;
    char buffer[4];
    // The count starts at 1 merely to enter the loop. Ten bytes through a buffer of four give 4, 4
    // and 2, then 0, which tells libcurl that the body has ended.
    for (size_t count = 1; count != 0;)
        counts.push_back(count = internal::curl_read_callback(buffer, 1, sizeof buffer, &cursor));
    EXPECT_THAT(counts, testing::ElementsAre(4, 4, 2, 0));

    std::vector<char> received;
    char data[] = "abc";
    EXPECT_EQ(internal::curl_write_callback(data, 1, 3, &received), 3u);
    EXPECT_EQ(std::string(received.begin(), received.end()), "abc");
    // Without a vector to write to, the callback returns 0 instead of 3, and libcurl takes a short
    // count as a failed write.
    EXPECT_EQ(internal::curl_write_callback(data, 1, 3, nullptr), 0u);
}

TEST(CurlRequest, GivesNoDocToItsConstructor)
{
    test::expect_undocumented(CurlRequest::getClass(), {"__init__"});
}

} // namespace
} // namespace zelk
