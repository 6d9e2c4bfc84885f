#include "zelk/modules/registration.h"

#include "zelk/http/CurlRequest.h"
#include "zelk/http/CurlResponse.h"

namespace zelk::internal {

void register_http()
{
    // Their descriptions make the module "zelk.curl".
    queue_class<CurlResponse>();
    queue_class<CurlRequest>();
}

} // namespace zelk::internal
