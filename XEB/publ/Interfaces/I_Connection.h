#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"

namespace xeb {

/// A client's connection to a server.
class WSHARED_API I_Connection : public I_Unknown {
public:
    /// The text of the last error that the server reported on this connection.
    virtual String get_ErrorString() const = 0;
};

} // namespace xeb
