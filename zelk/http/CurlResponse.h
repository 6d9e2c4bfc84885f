#pragma once

#include "zelk/values/ByteArray.h"
#include "zelk/values/Integer.h"
#include "zelk/values/String.h"

#include <cstdint>

namespace zelk {

/// The answer to an HTTP request: its status code and reason phrase, the URL that answered after any redirects, how
/// many redirects were followed, and the body. A plain holder of five values that checks none of them; an HTTP error
/// status is a response like any other.
///
/// The members read and write the properties by name, so that a subclass's accessors are used. The getters never fail:
/// what is no value of the property's type reads as 0, the empty text or the empty byte array. The setters report
/// nothing.
class WSHARED_API CurlResponse : public virtual Any {
    ZELK_HANDLE(CurlResponse)

public:
    static inline constinit meta_property<ByteArray> const $$data{"data"};
    static inline constinit meta_property<Integer> const $$redirectCount{"redirectCount"};
    static inline constinit meta_property<Integer> const $$status{"status"};
    static inline constinit meta_property<String> const $$statusText{"statusText"};
    static inline constinit meta_property<String> const $$url{"url"};
    static inline constinit meta_field<ByteArray> const $_data{"_data"};
    static inline constinit meta_field<Integer> const $_redirect_count{"_redirect_count"};
    static inline constinit meta_field<Integer> const $_status{"_status"};
    static inline constinit meta_field<String> const $_status_text{"_status_text"};
    static inline constinit meta_field<String> const $_url{"_url"};

    /// Made by calling the class, which runs its initialiser.
    CurlResponse(int32_t status, ByteArray const& data);

    /// An Integer property reads as its low 32 bits.
    int32_t status() const;
    String statusText() const;
    String url() const;
    int32_t redirectCount() const;
    ByteArray data() const;

    void setStatus(int32_t status) const;
    void setStatusText(String const& text) const;
    void setUrl(String const& url) const;
    void setRedirectCount(int32_t count) const;
    void setData(ByteArray const& data) const;

    /// Through the object's own "clone" and "deepClone"; throws `bad_option_access` when that gives no response.
    CurlResponse clone() const;
    CurlResponse deepClone() const;
};

} // namespace zelk
