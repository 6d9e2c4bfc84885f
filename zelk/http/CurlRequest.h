#pragma once

#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/http/CurlResponse.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/String.h"

namespace zelk {

/// One HTTP request: the URL, the method, the header lines, a body and multipart form parts. It is plain data until
/// `perform`, which takes a copy of it and answers a lazy value: the transfer runs when that value is evaluated, on the
/// thread that evaluates it, and gives a `CurlResponse` or an Error. Changes made to the request later do not reach
/// that value. Certificates are verified and redirects are followed, at most 30 of them. The whole transfer has no time
/// limit, but one during which no byte moves for five minutes fails.
///
/// The method goes out in upper case on the request line. The body is sent with every method but GET, HEAD and TRACE;
/// MIME parts go out in its place as one multipart form, which turns a GET into a POST. HEAD sends neither and reads
/// no body.
///
/// The members reach the request by its members' names, so that a subclass's own are used. The getters never fail:
/// they fall back on the empty URL, "GET", an empty map and an empty body. The setters and `addHeader`/`addMimePart`
/// report nothing here; called as methods by name they answer a refusal.
class WSHARED_API CurlRequest : public virtual Any {
    ZELK_HANDLE(CurlRequest)

public:
    /// A multipart form part: its name, its MIME type and its data.
    using MimePart = Tuple<String, String, ByteArray>;

    static inline constinit meta_property<ByteArray> const $$body{"body"};
    static inline constinit meta_property<I_Map<String, String>> const $$headers{"headers"};
    static inline constinit meta_property<String> const $$httpMethod{"httpMethod"};
    static inline constinit meta_property<String> const $$url{"url"};
    static inline constinit meta_field<ByteArray> const $_body{"_body"};
    static inline constinit meta_field<HashMap<String, String>> const $_headers{"_headers"};
    static inline constinit meta_field<String> const $_http_method{"_http_method"};
    static inline constinit meta_field<List<MimePart>> const $_mime_parts{"_mime_parts"};
    static inline constinit meta_field<String> const $_url{"_url"};
    static inline constinit meta_method<None> const $addHeader{"addHeader"};
    static inline constinit meta_method<None> const $addMimePart{"addMimePart"};
    static inline constinit meta_method<CurlResponse> const $perform{"perform"};

    /// A GET request of `url`, without headers, body or parts; made by calling the class.
    explicit CurlRequest(String const& url);

    String url() const;
    String httpMethod() const;
    /// A copy: changing it leaves the request as it is.
    I_Map<String, String> headers() const;
    ByteArray body() const;

    void setUrl(String const& url) const;
    /// Any token; it is sent in upper case. The empty text means GET.
    void setHttpMethod(String const& method) const;
    /// Replaces the headers by a copy of `headers`. Names are compared exactly, case included.
    void setHeaders(I_Map<String, String> const& headers) const;
    void setBody(ByteArray const& body) const;

    /// Sets one header, replacing the value of a header of that very name.
    void addHeader(String const& name, String const& value) const;
    /// Appends a part of a multipart form; parts go out in the order in which they were added.
    void addMimePart(String const& name, String const& mimeType, ByteArray const& data) const;

    /// The lazy response, through the object's method "perform". Nothing is sent before it is evaluated, and each
    /// evaluation sends the request once.
    Result<CurlResponse> perform() const;

    /// Through the object's own "clone" and "deepClone"; throws `bad_option_access` when that gives no request.
    CurlRequest clone() const;
    CurlRequest deepClone() const;
};

} // namespace zelk
