#pragma once

#include "platform/Export.h"
#include "zelk/core/forward.h"

#include <chrono>
#include <cstddef>

namespace zelk {

class CurlRequest;
class CurlResponse;

namespace internal {

/// One libcurl transfer of `request`, on this thread: the response, whatever its HTTP status, or an Error. A URL,
/// header or MIME type holding CR, LF or NUL, a part name holding NUL, a method that is no HTTP token, or any of these
/// texts without UTF-8 bytes (one holding a surrogate without its partner) is refused before anything is sent, and the
/// message names no header value.
Result<CurlResponse> run_transfer(CurlRequest const& request);

/// How long a transfer may go on without moving a byte before it fails with libcurl's "Operation too slow" error:
/// five minutes at first. The whole transfer has no limit. Tests shorten it; it applies to transfers that start later.
WSHARED_API std::chrono::seconds curl_stall_limit() noexcept;
WSHARED_API void set_curl_stall_limit(std::chrono::seconds limit) noexcept;

/// Where the upload stands in the body, which stays where it is.
struct curl_body_cursor {
    char const* begin = nullptr;
    char const* current = nullptr;
    char const* end = nullptr;
};

// What the transfer gives libcurl. Each takes `count` items of `size` bytes and the transfer's own state.

/// Appends the received bytes to a `std::vector<char>`; without one it takes none, which ends the transfer.
WSHARED_API size_t curl_write_callback(char* data, size_t size, size_t count, void* received);
/// Copies the next bytes of the body at a `curl_body_cursor`; 0 at its end.
WSHARED_API size_t curl_read_callback(char* buffer, size_t size, size_t count, void* cursor);
/// Keeps the reason phrase of the last status line in a `std::string`: the text after the code, spaces included and
/// line ends cut, or the empty text for a status line without one. Other lines leave it.
WSHARED_API size_t curl_header_callback(char* line, size_t size, size_t count, void* statusText);

} // namespace internal
} // namespace zelk
