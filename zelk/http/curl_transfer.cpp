#include "zelk/http/curl_transfer.h"

#include "zelk/collections/I_Sequence.h"
#include "zelk/core/Error.h"
#include "zelk/http/CurlRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::internal {
namespace {

/// libcurl's own limit is none, so that a redirect loop would never end.
constexpr long MAX_REDIRECTS = 30;

/// A peer that sends the start of an answer and then nothing would otherwise hold the evaluating thread for ever:
/// below one byte a second for the stall limit, libcurl ends the transfer.
constexpr long LOW_SPEED_BYTES_PER_SECOND = 1;
constexpr std::chrono::seconds DEFAULT_STALL_LIMIT = std::chrono::minutes(5);
std::atomic<std::chrono::seconds::rep> stall_limit_seconds{DEFAULT_STALL_LIMIT.count()};

/// Characters that would end a header line, or the text that libcurl is given, early.
constexpr std::string_view LINE_ENDS{"\r\n\0", 3};
constexpr std::string_view NUL{"\0", 1};

/// The special characters of an HTTP token, besides the ASCII letters and digits.
constexpr std::string_view TOKEN_SYMBOLS = "!#$%&'*+-.^_`|~";

bool holds_any(std::string_view text, std::string_view characters)
{
    return text.find_first_of(characters) != std::string_view::npos;
}

bool is_token(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               TOKEN_SYMBOLS.find(c) != std::string_view::npos;
    });
}

/// Frees what a transfer made, in this order, however it ends.
struct curl_handles {
    curl_handles() = default;
    curl_handles(curl_handles const&) = delete;
    ~curl_handles()
    {
        curl_slist_free_all(headers);
        curl_mime_free(form);
        curl_easy_cleanup(easy);
    }

    curl_slist* headers = nullptr;
    curl_mime* form = nullptr;
    CURL* easy = nullptr;
};

struct mime_part {
    std::string name;
    std::string type;
    ByteArray data;
};

/// How the body goes out.
enum class Sending {
    NOTHING, ///< GET, HEAD and TRACE send no body
    FIELDS,  ///< in place, from memory: POST, and any other method with a body
    UPLOAD,  ///< through the read callback: PUT
    FORM,    ///< the multipart form in place of the body
};

/// Everything that the transfer sends, read from the request and checked before a connection is made.
struct outgoing {
    std::string url;
    std::string method;
    std::vector<std::string> headerLines;
    ByteArray body;
    std::vector<mime_part> parts;
};

/// A request that cannot go out as it is.
[[noreturn]] void refuse(std::string const& message)
{
    throw Error(result_text(message));
}

/// The text's UTF-8 bytes. A text that has none, since it holds a surrogate without its partner, is refused: libcurl
/// would be given nothing in its place.
std::string utf8_of(String const& text, std::string_view what)
{
    std::string bytes = text.toStdString();
    if (bytes.empty() && !text.isEmpty())
        refuse(std::string(what) + " holds a surrogate without its partner, which has no UTF-8 form.");
    return bytes;
}

/// The request's header map as header lines, walked as name and value pairs; an item that is no such pair ends the
/// walk. The message of a refusal names no value, which may be a secret.
std::vector<std::string> header_lines(I_Map<String, String> const& headers)
{
    std::vector<std::string> lines;
    for (Any const& item : headers) {
        auto const pair = I_Sequence_Generic::cast(item);
        if (!pair)
            break;
        auto const name = String::cast(pair.unwrap().at(0).unwrap_or(None()));
        auto const value = String::cast(pair.unwrap().at(1).unwrap_or(None()));
        if (!name || !value)
            break;
        std::string line = utf8_of(name.unwrap(), "A header name");
        if (holds_any(line, LINE_ENDS))
            refuse("A header name holds CR, LF or NUL.");
        std::string const text = utf8_of(value.unwrap(), "The value of the header " + line);
        if (holds_any(text, LINE_ENDS))
            refuse("The value of the header " + line + " holds CR, LF or NUL.");
        lines.push_back(line.append(": ").append(text));
    }
    return lines;
}

/// The parts stored in the request, each element of the list; none when the field holds no part list. An item of a
/// part that is not of its type, or an element that is no part at all, throws `bad_option_access`.
std::vector<mime_part> parts_of(CurlRequest const& request)
{
    std::vector<mime_part> parts;
    auto const stored =
        result_cast<List<CurlRequest::MimePart>>(request.fieldValue(CurlRequest::$_mime_parts)).resolved();
    if (!stored.has_value())
        return parts;
    auto const list = stored.unwrap();
    for (Any const& element : list) {
        auto const part = I_Sequence_Generic::cast(element);
        auto const item = [&part](int64_t index) { return part ? part.unwrap().at(index).unwrap_or(None()) : Any(); };
        mime_part read{utf8_of(String::cast(item(0)).unwrap(), "A MIME part name"),
                       utf8_of(String::cast(item(1)).unwrap(), "A MIME type"), ByteArray::cast(item(2)).unwrap()};
        if (holds_any(read.name, NUL))
            refuse("A MIME part name holds NUL.");
        if (holds_any(read.type, LINE_ENDS))
            refuse("A MIME type holds CR, LF or NUL.");
        parts.push_back(std::move(read));
    }
    return parts;
}

/// What the request asks for, checked; a request that cannot go out as it is throws its Error.
outgoing read_request(CurlRequest const& request)
{
    outgoing sent{.url = utf8_of(request.url(), "The URL"),
                  .method = result_text(utf8_of(request.httpMethod(), "The HTTP method")).toUpper().toStdString(),
                  .headerLines = header_lines(request.headers()),
                  .body = request.body(),
                  .parts = parts_of(request)};
    if (holds_any(sent.url, LINE_ENDS))
        refuse("The URL holds CR, LF or NUL.");
    if (sent.method.empty())
        sent.method = "GET";
    else if (!is_token(sent.method))
        refuse("The HTTP method is no token.");
    return sent;
}

Sending sending_of(outgoing const& sent)
{
    std::string_view const method = sent.method;
    if (method == "HEAD")
        return Sending::NOTHING;
    if (!sent.parts.empty())
        return Sending::FORM;
    if (method == "PUT")
        return Sending::UPLOAD;
    if (method == "POST")
        return Sending::FIELDS;
    if (method == "GET" || method == "TRACE" || sent.body.isEmpty())
        return Sending::NOTHING;
    return Sending::FIELDS;
}

int curl_seek_callback(void* cursor, curl_off_t offset, int origin)
{
    auto& body = *static_cast<curl_body_cursor*>(cursor);
    if (origin != SEEK_SET || offset < 0 || offset > body.end - body.begin)
        return CURL_SEEKFUNC_CANTSEEK;
    body.current = body.begin + offset;
    return CURL_SEEKFUNC_OK;
}

template <class Value>
void set(CURL* easy, CURLoption option, Value value)
{
    // An option that libcurl refuses shows in the transfer.
    (void)curl_easy_setopt(easy, option, value);
}

Error transfer_error(CURLcode code, char const* detail)
{
    return Error(String::fromUtf8(detail[0] != '\0' ? detail : curl_easy_strerror(code)));
}

Result<CurlResponse> transfer(outgoing const& sent)
{
    curl_handles handles;
    handles.easy = curl_easy_init();
    if (!handles.easy)
        return Error(String("Unable to initialize cURL."));
    CURL* const easy = handles.easy;

    char detail[CURL_ERROR_SIZE] = {};
    // Never a null pointer, which libcurl would take for no body at all.
    char const* const body = sent.body.isEmpty() ? "" : sent.body.asChars();
    curl_body_cursor cursor{body, body, body + sent.body.length()};
    std::vector<char> received;
    std::string statusText;

    set(easy, CURLOPT_NOSIGNAL, 1L);
    set(easy, CURLOPT_URL, sent.url.c_str());
    for (std::string const& line : sent.headerLines) {
        curl_slist* const longer = curl_slist_append(handles.headers, line.c_str());
        if (!longer)
            throw std::bad_alloc();
        handles.headers = longer;
    }
    set(easy, CURLOPT_HTTPHEADER, handles.headers);

    Sending const sending = sending_of(sent);
    bool const standard = sent.method == "GET" || sent.method == "POST" || sent.method == "PUT";
    if (sent.method == "HEAD")
        set(easy, CURLOPT_NOBODY, 1L);
    else if (!standard)
        set(easy, CURLOPT_CUSTOMREQUEST, sent.method.c_str());
    else if (sent.method == "PUT" && sending == Sending::FORM)
        set(easy, CURLOPT_CUSTOMREQUEST, "PUT");

    switch (sending) {
    case Sending::NOTHING: break;
    case Sending::FIELDS:
        set(easy, CURLOPT_POST, 1L);
        set(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(sent.body.length()));
        set(easy, CURLOPT_POSTFIELDS, body);
        break;
    case Sending::UPLOAD:
        // An empty body is an empty upload, never the process's standard input.
        set(easy, CURLOPT_UPLOAD, 1L);
        set(easy, CURLOPT_READFUNCTION, curl_read_callback);
        set(easy, CURLOPT_READDATA, &cursor);
        set(easy, CURLOPT_SEEKFUNCTION, curl_seek_callback);
        set(easy, CURLOPT_SEEKDATA, &cursor);
        set(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(sent.body.length()));
        break;
    case Sending::FORM:
        handles.form = curl_mime_init(easy);
        if (!handles.form)
            throw std::bad_alloc();
        for (mime_part const& part : sent.parts) {
            curl_mimepart* const added = curl_mime_addpart(handles.form);
            if (!added)
                throw std::bad_alloc();
            (void)curl_mime_name(added, part.name.c_str());
            (void)curl_mime_type(added, part.type.c_str());
            (void)curl_mime_data(added, part.data.asChars(), static_cast<size_t>(part.data.length()));
        }
        set(easy, CURLOPT_MIMEPOST, handles.form);
        break;
    }

    set(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    set(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    set(easy, CURLOPT_CONNECTTIMEOUT, 0L);
    set(easy, CURLOPT_DNS_CACHE_TIMEOUT, 0L);
    set(easy, CURLOPT_FOLLOWLOCATION, 1L);
    set(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    set(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, 0L);
    set(easy, CURLOPT_TIMEOUT, 0L);
    set(easy, CURLOPT_LOW_SPEED_LIMIT, LOW_SPEED_BYTES_PER_SECOND);
    set(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(curl_stall_limit().count()));
    set(easy, CURLOPT_ERRORBUFFER, detail);
    set(easy, CURLOPT_WRITEFUNCTION, curl_write_callback);
    set(easy, CURLOPT_WRITEDATA, &received);
    set(easy, CURLOPT_HEADERFUNCTION, curl_header_callback);
    set(easy, CURLOPT_HEADERDATA, &statusText);

    if (CURLcode const code = curl_easy_perform(easy); code != CURLE_OK)
        return transfer_error(code, detail);
    long status = 0;
    if (CURLcode const code = curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status); code != CURLE_OK)
        return Error(String::fromUtf8(curl_easy_strerror(code)));

    CurlResponse const response(
        static_cast<int32_t>(status),
        ByteArray(reinterpret_cast<unsigned char const*>(received.data()), static_cast<int64_t>(received.size())));
    response.setStatusText(String::fromUtf8(statusText));
    if (char* url = nullptr; curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
        response.setUrl(String::fromUtf8(url));
    if (long count = 0; curl_easy_getinfo(easy, CURLINFO_REDIRECT_COUNT, &count) == CURLE_OK)
        response.setRedirectCount(static_cast<int32_t>(count));
    return response;
}

} // namespace

Result<CurlResponse> run_transfer(CurlRequest const& request)
{
    std::optional<outgoing> sent;
    try {
        sent.emplace(read_request(request));
    } catch (Error const& refusal) {
        return refusal;
    }
    return transfer(*sent);
}

std::chrono::seconds curl_stall_limit() noexcept
{
    return std::chrono::seconds(stall_limit_seconds.load(std::memory_order_relaxed));
}

void set_curl_stall_limit(std::chrono::seconds limit) noexcept
{
    stall_limit_seconds.store(limit.count(), std::memory_order_relaxed);
}

size_t curl_write_callback(char* data, size_t size, size_t count, void* received)
{
    if (!received)
        return 0;
    size_t const length = size * count;
    static_cast<std::vector<char>*>(received)->insert(static_cast<std::vector<char>*>(received)->end(), data,
                                                      data + length);
    return length;
}

size_t curl_read_callback(char* buffer, size_t size, size_t count, void* cursor)
{
    auto& body = *static_cast<curl_body_cursor*>(cursor);
    size_t const length = std::min(size * count, static_cast<size_t>(body.end - body.current));
    std::memcpy(buffer, body.current, length);
    body.current += length;
    return length;
}

size_t curl_header_callback(char* line, size_t size, size_t count, void* statusText)
{
    size_t const length = size * count;
    std::string_view const text(line, length);
    auto& status = *static_cast<std::string*>(statusText);
    if (!text.starts_with("HTTP/"))
        return length;
    size_t const first = text.find(' ');
    size_t const second = first == std::string_view::npos ? first : text.find(' ', first + 1);
    size_t const last = text.find_last_not_of("\r\n");
    if (second == std::string_view::npos || last == std::string_view::npos || last <= second)
        status.clear();
    else
        status.assign(text.substr(second + 1, last - second));
    return length;
}

} // namespace zelk::internal
