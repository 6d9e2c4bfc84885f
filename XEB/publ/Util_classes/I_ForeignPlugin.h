#pragma once

#include "XEB/publ/Core/I_Unknown.h"

namespace xeb {

/// Lets the wrapper that another language keeps for an object attach itself to that object.
class WSHARED_API I_ForeignPlugin : public I_Unknown {
public:
    using Finalizer = void (*)(I_ForeignPlugin* dying);

    /// The wrapper's own data, which the object never frees.
    virtual void* get_Xtra() const = 0;
    virtual void put_Xtra(void* xtra) = 0;

    /// The wrapper's pointer to this object. It is set to null when the object dies.
    virtual void** get_BackRef() const = 0;
    virtual void put_BackRef(void** backRef) = 0;

    /// `finalizer` is called as the object dies, when only the accessors of this interface still
    /// work. What it throws is dropped.
    virtual void put_Finalize(Finalizer finalizer) = 0;
};

} // namespace xeb
