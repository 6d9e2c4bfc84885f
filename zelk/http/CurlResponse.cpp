#include "zelk/http/CurlResponse.h"

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/describe.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"

namespace zelk {

using namespace internal;

namespace {

void initialize(CurlResponse const& self, int32_t status, ByteArray const& data)
{
    (void)self.setFieldValue(CurlResponse::$_data, data);
    (void)self.setFieldValue(CurlResponse::$_status, Integer(status));
}

int32_t low_bits(Result<Integer> const& value)
{
    return static_cast<int32_t>(value.unwrap_or(Integer(0)).value());
}

/// A copy made by the object's own method.
CurlResponse copied(CurlResponse const& self, meta_method<I_Cloneable> const& method)
{
    return CurlResponse::cast(call_method(self, method).unwrap_or(None())).unwrap();
}

} // namespace

Class<CurlResponse> const& CurlResponse::getClass()
{
    return describe_once<CurlResponse>([](class_builder& type) {
        type.extends<I_Cloneable>()
            .module("zelk.curl")
            .doc("A response from a cURL request.")
            .methods(method(Any::$__init__, initialize, "self, status, data")
                         .doc("Initialize the response with the given data."))
            .override_methods<I_Cloneable>(method(I_Cloneable::$clone, I_Cloneable::clonePersistentFields),
                                           method(I_Cloneable::$deepClone, I_Cloneable::deepClonePersistentFields))
            .properties(property($$data).field($_data).doc("The data of the response."),
                        property($$redirectCount)
                            .field($_redirect_count)
                            .doc("The number of redirects followed for the response."),
                        property($$status).field($_status).doc("The cURL status code of the response."),
                        property($$statusText).field($_status_text).doc("The cURL status text of the response."),
                        property($$url).field($_url).doc("The effective URL of the response."))
            .fields_persistent($_data, $_redirect_count, $_status, $_status_text, $_url);
    });
}

CurlResponse::CurlResponse(int32_t status, ByteArray const& data)
    : Any(result_cast<CurlResponse>(getClass()(Integer(status), data)).unwrap())
{}

int32_t CurlResponse::status() const
{
    return low_bits(property_value_cast(*this, $$status));
}

String CurlResponse::statusText() const
{
    return property_value_cast(*this, $$statusText).unwrap_or(String());
}

String CurlResponse::url() const
{
    return property_value_cast(*this, $$url).unwrap_or(String());
}

int32_t CurlResponse::redirectCount() const
{
    return low_bits(property_value_cast(*this, $$redirectCount));
}

ByteArray CurlResponse::data() const
{
    return property_value_cast(*this, $$data).unwrap_or(ByteArray());
}

void CurlResponse::setStatus(int32_t status) const
{
    (void)setPropertyValue($$status, Integer(status));
}

void CurlResponse::setStatusText(String const& text) const
{
    (void)setPropertyValue($$statusText, text);
}

void CurlResponse::setUrl(String const& url) const
{
    (void)setPropertyValue($$url, url);
}

void CurlResponse::setRedirectCount(int32_t count) const
{
    (void)setPropertyValue($$redirectCount, Integer(count));
}

void CurlResponse::setData(ByteArray const& data) const
{
    (void)setPropertyValue($$data, data);
}

CurlResponse CurlResponse::clone() const
{
    return copied(*this, I_Cloneable::$clone);
}

CurlResponse CurlResponse::deepClone() const
{
    return copied(*this, I_Cloneable::$deepClone);
}

} // namespace zelk
