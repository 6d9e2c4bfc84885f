#include "zelk/http/CurlRequest.h"

#include "zelk/callables/closure.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/describe.h"
#include "zelk/core/Computed.h"
#include "zelk/http/curl_transfer.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value.h"

namespace zelk {

using namespace internal;

namespace {

/// A stored container of the request as the type it must be; the Error of the read is thrown, and so is the frozen
/// Error of a frozen request, which keeps its headers and parts as they are.
template <class T>
T changed_container(CurlRequest const& self, meta_field<T> const& key)
{
    if (object_of(self)->is_frozen())
        throw Error::frozen();
    return result_cast<T>(self.fieldValue(key)).unwrap();
}

/// The native functions behind the class's members.
struct CurlRequest_Impl {
    static void initialize(CurlRequest const& self, String const& url)
    {
        (void)self.setFieldValue(CurlRequest::$_url, url);
    }

    static Result<None> addHeader(CurlRequest const& self, String const& name, String const& value)
    {
        return changed_container(self, CurlRequest::$_headers).set(name, value);
    }

    static Result<None> addMimePart(CurlRequest const& self, String const& name, String const& mimeType,
                                    ByteArray const& data)
    {
        return changed_container(self, CurlRequest::$_mime_parts).append(CurlRequest::MimePart(name, mimeType, data));
    }

    static I_Map<String, String> headers(CurlRequest const& self)
    {
        auto const stored = result_cast<HashMap<String, String>>(self.fieldValue(CurlRequest::$_headers)).resolved();
        if (!stored.has_value())
            return HashMap<String, String>();
        HashMap<String, String> const copy;
        copy.extend(stored.unwrap()).unwrap();
        return copy;
    }

    static Result<None> setHeaders(CurlRequest const& self, I_Map<String, String> const& headers)
    {
        HashMap<String, String> const copy;
        ZELK_TRY(copy.extend(headers));
        return self.setFieldValue(CurlRequest::$_headers, copy);
    }

    /// The copy is taken now; the transfer runs on it when the lazy value is evaluated.
    static Result<CurlResponse> perform(CurlRequest const& self)
    {
        auto const transfer = make_closure([snapshot = self.clone()] { return run_transfer(snapshot); });
        return unchecked_cast<Result<CurlResponse>>(Computed_Generic::createInstance(
            Computed_Generic::Policy::LAZY, unchecked_cast<I_Callable_Generic>(transfer)));
    }
};

template <class T>
T copied(T const& self, meta_method<I_Cloneable> const& method)
{
    return T::cast(call_method(self, method).unwrap_or(None())).unwrap();
}

} // namespace

Class<CurlRequest> const& CurlRequest::getClass()
{
    return describe_once<CurlRequest>([](class_builder& type) {
        type.extends<I_Cloneable>()
            .module("zelk.curl")
            .doc("A request using libcurl.")
            .override_methods<I_Cloneable>(method(I_Cloneable::$clone, I_Cloneable::clonePersistentFields),
                                           method(I_Cloneable::$deepClone, I_Cloneable::deepClonePersistentFields))
            .methods(method(Any::$__init__, CurlRequest_Impl::initialize, "self, url"),
                     method($addHeader, CurlRequest_Impl::addHeader, "self, name, value")
                         .doc("Add a header to the request."),
                     method($addMimePart, CurlRequest_Impl::addMimePart, "self, name, mimeType, data")
                         .doc("Creates and appends a new mime part."),
                     method($perform, CurlRequest_Impl::perform, "self")
                         .doc("Perform the request and return the response body."))
            .properties(property($$body).field($_body).doc("The body of the request."),
                        property($$headers)
                            .getter(CurlRequest_Impl::headers)
                            .setter(CurlRequest_Impl::setHeaders)
                            .doc("A map of headers to include in the request."),
                        property($$httpMethod)
                            .field($_http_method)
                            .doc("The HTTP method to use for the request (e.g., GET, POST)."),
                        property($$url).field($_url).doc("The URL to request."))
            .fields_persistent($_body, $_headers, field($_http_method).default_value(String("GET")), $_mime_parts,
                               $_url);
    });
}

CurlRequest::CurlRequest(String const& url) : Any(result_cast<CurlRequest>(getClass()(url)).unwrap()) {}

String CurlRequest::url() const
{
    return property_value_cast(*this, $$url).unwrap_or(String());
}

String CurlRequest::httpMethod() const
{
    return property_value_cast(*this, $$httpMethod).unwrap_or(String("GET"));
}

I_Map<String, String> CurlRequest::headers() const
{
    return property_value_cast(*this, $$headers).unwrap_or(HashMap<String, String>());
}

ByteArray CurlRequest::body() const
{
    return property_value_cast(*this, $$body).unwrap_or(ByteArray());
}

void CurlRequest::setUrl(String const& url) const
{
    (void)setPropertyValue($$url, url);
}

void CurlRequest::setHttpMethod(String const& method) const
{
    (void)setPropertyValue($$httpMethod, method);
}

void CurlRequest::setHeaders(I_Map<String, String> const& headers) const
{
    (void)setPropertyValue($$headers, headers);
}

void CurlRequest::setBody(ByteArray const& body) const
{
    (void)setPropertyValue($$body, body);
}

void CurlRequest::addHeader(String const& name, String const& value) const
{
    (void)call_method(*this, $addHeader, name, value);
}

void CurlRequest::addMimePart(String const& name, String const& mimeType, ByteArray const& data) const
{
    (void)call_method(*this, $addMimePart, name, mimeType, data);
}

Result<CurlResponse> CurlRequest::perform() const
{
    return call_meta_method($perform, *this);
}

CurlRequest CurlRequest::clone() const
{
    return copied(*this, I_Cloneable::$clone);
}

CurlRequest CurlRequest::deepClone() const
{
    return copied(*this, I_Cloneable::$deepClone);
}

} // namespace zelk
