/*
 * Runs CurlRequest transfers against a local Python server and checks both what the server
 * received and what came back. A plain server starts on first use and is shared by the tests;
 * `request_of` builds a request for one of its paths, `response_of` performs and unwraps it, and
 * `text_of` gives the body, which for /echo shows the request as it arrived. Tests of refusals
 * compare the server's request count before and after, so nothing else may send to that server
 * meanwhile. The certificate test starts a server of its own, and the stall test changes a limit
 * that it has to put back.
 */
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/zelk/support/testing.h"

#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/http/CurlRequest.h"
#include "zelk/http/curl_transfer.h"
#include "zelk/objects/object_value_list.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zelk {
namespace {

using test::error_message;
using testing::HasSubstr;
using testing::Not;

/// See http_server.py.
struct Server {
    // The folder's path is an argument of the child, so `folder` has to stay declared before
    // `process`: members are initialized in the order of their declaration, whatever the
    // initializer list says.
    explicit Server(char const* mode = "plain") : process({::test::python(), HTTP_SERVER, folder.path(), mode})
    {
        setenv("no_proxy", "*", true);
    }

    std::string url(std::string const& path) const
    {
        return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + path;
    }

    /// How many requests have reached it.
    int requests() const
    {
        // The file is read afresh at each call, and a missing or empty one leaves 0, so a server
        // that no request has reached counts as 0 whether or not it has written the file.
        std::ifstream count(folder.path() / "count");
        int number = 0;
        count >> number;
        return number;
    }

    ::test::TemporaryFolder folder;
    ::test::ChildProcess process;
    // The child's first line of output has to be its port as a number; std::stoi throws on
    // anything else, and the Server is then not constructed. Declared after `process`, this runs
    // once the child has been started.
    int port = std::stoi(process.readLine());
    // Picks the scheme that `url` writes and nothing else: whoever passes the mode "tls" sets it
    // by hand as well.
    bool tls = false;
};

// The static is constructed by the first call and lives until the process exits, so the request
// count goes on from test to test. Tests therefore compare it with a value taken earlier, not with
// a fixed number.
Server const& server()
{
    static Server const running;
    return running;
}

/// The response, evaluated; a failed test for an Error.
CurlResponse response_of(CurlRequest const& request)
{
    // `perform` only answers a pending value; `resolved` runs the transfer and keeps an Error as a
    // value, so that its message can be reported before the unwrap.
    auto const outcome = request.perform().resolved();
    EXPECT_FALSE(outcome.is_error()) << error_message(outcome);
    return outcome.unwrap();
}

std::string text_of(CurlResponse const& response)
{
    return std::string(response.data().view());
}

// The request is const although its setters are called: it is a handle, and the object behind it
// is what changes. The tests go on configuring their const requests in the same way.
CurlRequest request_of(std::string const& path, char const* method = "GET", char const* body = "")
{
    CurlRequest const request(String(server().url(path)));
    request.setHttpMethod(method);
    request.setBody(ByteArray(body));
    return request;
}

TEST(CurlTransfer, SendsEachMethodWithItsBody)
{
    // `method` is what the request is given, `sent` the method that the server has to see, and
    // `withBody` whether the body has to arrive.
    struct Case {
        char const* method;
        char const* sent;
        bool withBody;
    };
    // An empty method counts as GET and small letters go out as capitals. GET and TRACE drop the
    // body that the request was given, while the other methods here send it.
    for (auto [method, sent, withBody] : {Case{"GET", "GET", false},
                                          {"", "GET", false},
                                          {"post", "POST", true},
                                          {"put", "PUT", true},
                                          {"PATCH", "PATCH", true},
                                          {"DELETE", "DELETE", true},
                                          {"OPTIONS", "OPTIONS", true},
                                          {"TRACE", "TRACE", false}}) {
        auto const response = response_of(request_of("/echo", method, "the body"));
        EXPECT_EQ(response.status(), 200) << method;
        EXPECT_EQ(response.statusText(), String("OK"));
        std::string const received = text_of(response);
        // The echo opens with the method and the path, "POST /echo" for a given "post", and ends
        // with the body, so the two ends of the text tell what was sent.
        EXPECT_THAT(received, testing::StartsWith(std::string(sent) + " /echo\n")) << method;
        EXPECT_EQ(received.ends_with("\nthe body"), withBody) << method << ": " << received;
    }
}

TEST(CurlTransfer, SendsTheHeadersAndAnEmptyPostOrPutAtOnce)
{
    auto const request = request_of("/echo", "POST");
    request.addHeader("X-One", "1");
    request.addHeader("X-Two", "two words");
    std::string const received = text_of(response_of(request));
    EXPECT_THAT(received, HasSubstr("\nX-One: 1\n"));
    EXPECT_THAT(received, HasSubstr("\nX-Two: two words\n"));
    // An empty body still has its length announced, for POST here and for PUT below.
    EXPECT_THAT(received, HasSubstr("\nContent-Length: 0\n"));

    EXPECT_THAT(text_of(response_of(request_of("/echo", "PUT"))), HasSubstr("\nContent-Length: 0\n"));
    // The server announces a body that a HEAD answer never has.
    auto const head = response_of(request_of("/echo", "HEAD"));
    EXPECT_EQ(head.status(), 200);
    EXPECT_TRUE(head.data().isEmpty());
}

TEST(CurlTransfer, SendsMimePartsAsOneFormInTheirOrderUnderTheMethodAsked)
{
    // Parts turn a GET into a POST, since a form needs a body; the other methods stay as they were
    // asked.
    struct Case {
        char const* method;
        char const* sent;
    };
    for (auto [method, sent] : {Case{"GET", "POST"}, {"POST", "POST"}, {"PUT", "PUT"}, {"PATCH", "PATCH"}}) {
        // The body given here gives way to the parts: in the expected text the first part follows
        // directly after the blank line.
        auto const request = request_of("/echo", method, "ignored");
        request.addMimePart("first", "text/plain", ByteArray("one"));
        request.addMimePart("second", "application/json", ByteArray("[2]"));
        // The explicit length keeps the NUL within the data: three bytes, "t", NUL and "o".
        // Without it the view would end after "t".
        request.addMimePart("first", "text/plain", ByteArray(std::string_view("t\0o", 3)));
        std::string const received = text_of(response_of(request));
        EXPECT_THAT(received, testing::StartsWith(std::string(sent) + " /echo\n")) << method;
        // This literal stops at the "t" of the last part, because a NUL within it would cut it
        // short; the two bytes that follow are added with their length in the next line.
        std::string const parts = "\n\nfirst;text/plain;one\nsecond;application/json;[2]\nfirst;text/plain;t";
        EXPECT_THAT(received, testing::EndsWith(parts + std::string("\0o", 2))) << method;
    }
}

TEST(CurlTransfer, FollowsRedirectsAndReportsTheFinalAnswer)
{
    auto const response = response_of(request_of("/redirect/3"));
    EXPECT_EQ(response.status(), 200);
    // Starting at /redirect/3 takes four redirects, the last of which leads to /echo, and the
    // response gives that final URL rather than the one asked for.
    EXPECT_EQ(response.redirectCount(), 4);
    EXPECT_EQ(response.url(), String(server().url("/echo")));
    EXPECT_THAT(text_of(response), testing::StartsWith("GET /echo\n"));

    // A 307 keeps the method and sends the body again.
    for (char const* method : {"POST", "PUT"}) {
        auto const resent = response_of(request_of("/see-other/307", method, "again"));
        EXPECT_EQ(resent.redirectCount(), 1);
        EXPECT_THAT(text_of(resent), testing::StartsWith(std::string(method) + " /echo\n"));
        EXPECT_THAT(text_of(resent), testing::EndsWith("\nagain")) << method;
    }

    // A redirect loop ends in an Error with 30 in its message, the limit on redirects, instead of
    // a transfer that goes on.
    EXPECT_THAT(error_message(request_of("/loop").perform().resolved()), HasSubstr("30"));
}

TEST(CurlTransfer, AnswersAnyStatusWithItsReasonPhraseAndBody)
{
    struct Case {
        char const* path;
        int status;
        char const* text;
    };
    // A status of 404 or 500 is an answer and no Error, which `response_of` would report as a
    // failure. An empty reason phrase gives an empty status text, not a default one for the
    // number.
    for (auto [path, status, text] : {Case{"/status/404/Not%20Found", 404, "Not Found"},
                                      {"/status/502/Bad%20Gateway", 502, "Bad Gateway"},
                                      {"/status/500/", 500, ""}}) {
        auto const response = response_of(request_of(path));
        EXPECT_EQ(response.status(), status) << path;
        EXPECT_EQ(response.statusText(), String(text)) << path;
        EXPECT_EQ(text_of(response), "status body");
    }
}

TEST(CurlTransfer, SendsNothingBeforeItIsEvaluatedThenOnceAndAsItWasAsked)
{
    auto const request = request_of("/echo");
    // Taken before `perform`, so that the check below covers both that call and the changes made
    // after it.
    int const before = server().requests();
    // The pending value keeps the URL and the headers as they are at this call. What is changed
    // afterwards shows only in a later `perform`.
    auto const pending = request.perform();
    request.setUrl(String(server().url("/echo/later")));
    request.addHeader("X-Later", "1");
    EXPECT_EQ(server().requests(), before);

    // The unwrap is what sends the request, which raises the count by one. The second unwrap below
    // answers from the same result and leaves the count alone.
    std::string const received = text_of(pending.unwrap());
    EXPECT_EQ(server().requests(), before + 1);
    EXPECT_THAT(received, testing::StartsWith("GET /echo\n"));
    EXPECT_THAT(received, Not(HasSubstr("X-Later")));
    (void)pending.unwrap();
    EXPECT_EQ(server().requests(), before + 1);

    // A new `perform` on the same request takes the URL that was set in the meantime.
    EXPECT_THAT(text_of(response_of(request)), testing::StartsWith("GET /echo/later\n"));
}

TEST(CurlTransfer, RefusesLineBreaksAndNulAndMethodsThatAreNoTokensSendingNothing)
{
    int const before = server().requests();
    // Answers the message of the refusal, so that callers can check that it does not quote the
    // refused text.
    auto const refusal = [](CurlRequest const& request) {
        auto const outcome = request.perform().resolved();
        EXPECT_TRUE(outcome.is_error());
        return error_message(outcome);
    };
    for (char const* value : {"a\r\nX-Injected: 1", "a\nb", "a\rb"}) {
        auto const request = request_of("/echo");
        request.addHeader("Authorization", value);
        std::string const message = refusal(request);
        // The value of an Authorization header is a secret, so the message must not repeat it,
        // even when the value is what is wrong.
        EXPECT_THAT(message, Not(HasSubstr(value)));
        EXPECT_THAT(message, Not(HasSubstr("a\n")));
    }
    // The length 3 keeps the NUL between "X" and "A"; without it the name would be a plain "X",
    // and the request would be sent.
    for (std::string const& name : {std::string("X-A\r\nX-B"), std::string("X\0A", 3)}) {
        auto const request = request_of("/echo");
        request.addHeader(String(name), "secret");
        EXPECT_THAT(refusal(request), Not(HasSubstr("secret")));
    }
    auto const typed = request_of("/echo", "POST");
    typed.addMimePart("file", "text/plain\r\nX-Injected: 1", ByteArray("data"));
    refusal(typed);
    auto const named = request_of("/echo", "POST");
    named.addMimePart(String(std::string("fi\0le", 5)), "text/plain", ByteArray("data"));
    refusal(named);
    // Seven bytes: the NUL and the six of "/other". Cut at the NUL, this would be the valid URL of
    // /echo, and the request would go out.
    refusal(CurlRequest(String(server().url("/echo") + std::string("\0/other", 7))));
    // HTTP requires a method to be a token, which holds no space, no line break and no
    // parenthesis.
    for (char const* method : {"GE T", "GET\r\n", "P(OST"})
        refusal(request_of("/echo", method));
    // One comparison covers the refusals above: had any of them sent its request, the count would
    // differ.
    EXPECT_EQ(server().requests(), before);
}

// Every element of the part list is sent, or the request is refused: one that is no part, an Error among them, stops
// the request rather than the parts, so that none after it is left out unseen.
TEST(CurlTransfer, RefusesAnElementOfThePartListThatIsNoPartSendingNothing)
{
    int const before = server().requests();
    auto const request = request_of("/echo", "POST");
    request.addMimePart("first", "text/plain", ByteArray("one"));
    // The handle refers to the list that the request itself holds, so what is appended through it
    // becomes part of the request.
    Any const parts = request.fieldValue(CurlRequest::$_mime_parts).unwrap();
    // Appended to the storage directly, past `addMimePart`, and placed between two valid parts, so
    // that stopping quietly at it would lose the last one.
    internal::object_as<internal::object_value_list>(parts).append(Error("broken"));
    request.addMimePart("last", "text/plain", ByteArray("two"));
    auto const outcome = request.perform().resolved();
    ASSERT_TRUE(outcome.is_error());
    EXPECT_EQ(error_message(outcome), "[Option<String>] Bad option access.");
    EXPECT_EQ(server().requests(), before);
}

// A surrogate without its partner leaves a text without UTF-8 bytes: such a text is refused where it would become
// bytes, rather than sent as nothing.
TEST(CurlTransfer, RefusesATextWithoutUtf8BytesSendingNothing)
{
    // A high surrogate at the very end, where no low one can follow to complete the pair.
    std::u16string const units = u"text \xD800";
    String const lone = String::fromUtf16(units);
    struct Case {
        char const* road;
        // Puts the text without UTF-8 bytes into the request by the way that `road` names.
        std::function<void(CurlRequest const&)> give;
    };
    Case const cases[] = {
        {"URL",
         [&](CurlRequest const& request) {
             // Joined as UTF-16 units, because the lone surrogate has no UTF-8 form in which it
             // could be added to a std::string.
             request.setUrl(String::fromUtf16(String(server().url("/echo/")).toStdU16String() + units));
         }},
        {"method", [&](CurlRequest const& request) { request.setHttpMethod(lone); }},
        {"header name", [&](CurlRequest const& request) { request.addHeader(lone, "secret"); }},
        {"header value", [&](CurlRequest const& request) { request.addHeader("Authorization", lone); }},
        {"part name", [&](CurlRequest const& request) { request.addMimePart(lone, "text/plain", ByteArray("a")); }},
        {"part type", [&](CurlRequest const& request) { request.addMimePart("file", lone, ByteArray("a")); }},
    };
    int const before = server().requests();
    for (auto const& [road, give] : cases) {
        auto const request = request_of("/echo", "POST", "the body");
        give(request);
        auto const outcome = request.perform().resolved();
        ASSERT_TRUE(outcome.is_error()) << road;
        EXPECT_THAT(error_message(outcome), HasSubstr("surrogate without its partner")) << road;
        EXPECT_THAT(error_message(outcome), Not(HasSubstr("secret"))) << road;
    }
    // A body given as text is its UTF-8 bytes; one without them is refused where it is given, and the body stays.
    auto const request = request_of("/echo", "POST", "the body");
    Any const refused = request.setPropertyValue(CurlRequest::$$body, lone);
    EXPECT_THAT(error_message(refused), HasSubstr("_body=ByteArray"));
    EXPECT_EQ(request.body().view(), "the body");
    EXPECT_EQ(server().requests(), before);

    EXPECT_FALSE(
        internal::is_error_result(request.setPropertyValue(CurlRequest::$$body, String("caf\u00e9 \U0001F600"))));
    EXPECT_THAT(text_of(response_of(request)), testing::EndsWith("\ncaf\u00e9 \U0001F600"));
}

TEST(CurlTransfer, GivesAnErrorForARefusedConnectionABadUrlOrAnUntrustedCertificate)
{
    // A port that is taken, but where nobody listens.
    int const bound = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system choose a free one; getsockname then writes the chosen port into the
    // same structure.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(bound, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(getsockname(bound, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::string const closed = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/echo";
    EXPECT_THAT(error_message(CurlRequest(String(closed)).perform().resolved()), HasSubstr("127.0.0.1"));
    // The socket stays bound until the request has failed, so that no other process can take the
    // port and answer on it.
    close(bound);
    // `error_message` begins with "no error" for an outcome that holds none, so these two lines
    // demand an Error without fixing its words.
    EXPECT_FALSE(error_message(CurlRequest(String("no scheme at all")).perform().resolved()).starts_with("no error"));
    EXPECT_FALSE(error_message(CurlRequest(String()).perform().resolved()).starts_with("no error"));

    Server secure("tls");
    secure.tls = true;
    auto const outcome = CurlRequest(String(secure.url("/echo"))).perform().resolved();
    EXPECT_TRUE(outcome.is_error());
    EXPECT_THAT(error_message(outcome), HasSubstr("certificate"));
    // The certificate is refused during the handshake, before an HTTP request is written, so the
    // server has none to count.
    EXPECT_EQ(secure.requests(), 0);
}

TEST(CurlTransfer, APeerThatGoesQuietFailsTheTransferAfterTheStallLimit)
{
    // The default is checked before it is replaced; two seconds keep the two waits below short.
    EXPECT_EQ(internal::curl_stall_limit(), std::chrono::minutes(5));
    internal::set_curl_stall_limit(std::chrono::seconds(2));
    // Quiet in the middle of its answer, and before it.
    for (char const* path : {"/stall", "/silent"}) {
        auto const started = std::chrono::steady_clock::now();
        auto const outcome = request_of(path).perform().resolved();
        auto const waited = std::chrono::steady_clock::now() - started;

        EXPECT_TRUE(outcome.is_error()) << path;
        EXPECT_THAT(error_message(outcome), HasSubstr("too slow")) << path;
        // The lower bound shows that the limit was waited for. The upper one leaves room for a
        // slow machine, yet is far below the default of five minutes.
        EXPECT_GE(waited, std::chrono::seconds(2)) << path;
        EXPECT_LT(waited, std::chrono::seconds(30)) << path;
    }
    // Later tests of the same process need the default again. The checks above are EXPECTs, which
    // go on after a failure, so a failed one does not skip this line.
    internal::set_curl_stall_limit(std::chrono::minutes(5));
    // A transfer that moves keeps going, however long it takes as a whole.
    EXPECT_EQ(response_of(request_of("/status/200/OK")).status(), 200);
}

TEST(CurlTransfer, PutsALargeBodyWhole)
{
    std::string body(5 << 20, 'x');
    // Marks the start of each block of 4096 bytes with the next letter: "a" at 0, "b" at 4096, and
    // "a" again at 106496. A lost, repeated or misplaced block would thus show in the comparison.
    for (size_t index = 0; index < body.size(); index += 4096)
        body[index] = static_cast<char>('a' + index / 4096 % 26);
    auto const request = request_of("/echo", "PUT");
    request.setBody(ByteArray(body));
    // A plain boolean check, since a matcher would print five megabytes on a failure.
    EXPECT_TRUE(text_of(response_of(request)).ends_with("\n" + body));
}

} // namespace
} // namespace zelk
